#include "help/help_pages.h"

#include <algorithm>
#include <string>

#include "assets/picture_data.h"
#include "help/help_topics.h"
#include "ui/console.h"
#include "ui/pipe_text.h"
#include "ui/screen.h"
#include "ui/text_format.h"
#include "video/scratch_picture.h"

namespace kolbrix {

namespace {

constexpr int kRowLength = 80;  // the help is an 80x25 screen whatever the editing mode

void DrawPageNumber(Context& ctx, int page) {
  WriteAt(ctx, 15, 6, IntText(page) + "/" + IntText(kHelpPageCount) + " ", 1, 0, kRowLength);
}

// Light red through magenta and cyan to red in the middle, and back at the end.
int TitleColour(std::size_t index, std::size_t length) {
  const std::size_t fromEnd = length - 1 - index;
  const std::size_t edge = std::min(index, fromEnd);
  if (edge == 0) return 12;
  if (edge == 1) return 5;
  if (edge == 2) return 3;
  return 4;
}

// The installed manual; from a build folder, the one in the sources it was built from. A place
// too long for the line shows its end.
std::string ManualLine(Context& ctx) {
  std::string place = KOLBRIX_MANUAL_PATH;
  if (!ctx.pc.dos.IsRegularFile(place) && ctx.pc.dos.IsRegularFile(KOLBRIX_SOURCE_MANUAL_PATH))
    place = KOLBRIX_SOURCE_MANUAL_PATH;
  const std::size_t room = kHelpLineLength - 3;
  if (place.size() > room) place = "..." + place.substr(place.size() - (room - 3));
  return "   " + place;
}

void DrawTitle(Context& ctx, std::string_view title) {
  SetTextAttribute(ctx, 0x07);
  GotoCell(ctx, 40 - int(title.size() / 2), 11);
  std::string text;
  int colour = -1;
  for (std::size_t i = 0; i < title.size(); ++i) {
    const int wanted = TitleColour(i, title.size());
    if (wanted != colour) text += "|" + IntText2(wanted);
    colour = wanted;
    text += title[i];
  }
  WritePipe(ctx, text);
}

}  // namespace

void ShowHelpFrontPage(Context& ctx, int page, bool setPaletteAndFont) {
  ShowScratchPicture(ctx, kHelpScratchName, picture_data::HelpFrontPage(), setPaletteAndFont,
                     setPaletteAndFont);
  SelectNarrowCells(ctx);
  DrawPageNumber(ctx, page);
}

void ShowHelpTopicPage(Context& ctx, int page) {
  WaitRetrace(ctx);
  const std::string blanks(74, ' ');
  for (int row = 10; row <= 21; ++row) WriteAt(ctx, 4, row, blanks, 1, 0, kRowLength);
  DrawPageNumber(ctx, page);
  const HelpTopic& topic = HelpTopicOf(page);
  DrawTitle(ctx, topic.title);
  for (int i = 0; i < kHelpLineCount; ++i) {
    const std::string line = page == kManualPage && i == kManualLine
                                 ? ManualLine(ctx)
                                 : std::string(topic.lines[std::size_t(i)]);
    WriteAt(ctx, 5, 13 + i, PadRight(line, kHelpLineLength), 7, 0, kRowLength);
  }
}

void DrawHelpSection(Context& ctx, int page) {
  std::string markers(6, '\xFA');
  // Four pages a sixth; the pages past 24 belong to the last.
  markers[std::min(std::size_t(std::clamp(page, 1, kHelpPageCount) - 1) / 4, markers.size() - 1)] =
      '\xB3';
  WriteAt(ctx, 62, 6, markers, 12, 0, kRowLength);
}

}  // namespace kolbrix
