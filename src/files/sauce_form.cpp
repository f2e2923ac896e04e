#include "files/sauce_form.h"

#include "assets/picture_data.h"
#include "files/picture_files.h"
#include "formats/adf.h"
#include "formats/sauce.h"
#include "page/sauce_defaults.h"
#include "ui/console.h"
#include "ui/input_fields.h"
#include "ui/screen.h"
#include "video/adf_display.h"
#include "video/glyphs.h"
#include "video/palette_registers.h"
#include "core/mode_switch.h"
#include "video/video_modes.h"

namespace kolbrix {

namespace {

constexpr char kScratchName[] = "SAUCE.TMP";

// What the ADF display does with a file, for a current directory that takes no scratch file.
void ShowAdfImage(Context& ctx, ByteSpan bytes) {
  Font font;
  std::copy_n(bytes.begin() + kAdfFontOffset, font.size(), font.begin());
  LoadFontThroughBios(ctx, font);
  for (int reg = 0; reg < 64; ++reg)
    WriteDacRegister(ctx, reg, bytes[kAdfPaletteOffset + std::size_t(reg * 3)],
                     bytes[kAdfPaletteOffset + std::size_t(reg * 3 + 1)],
                     bytes[kAdfPaletteOffset + std::size_t(reg * 3 + 2)]);
  CaptureWorkingPalette(ctx);
  SetCursorShape(ctx, kCursorUnderline);
  WaitRetrace(ctx);
  const std::size_t cells =
      std::min<std::size_t>((bytes.size() - kAdfImageOffset) / 2, Vga::kTextCells);
  MoveBytes(bytes.data() + kAdfImageOffset, ScreenCells(ctx), cells * 2);
}

// The form is shown from a scratch file, which never remains.
void ShowForm(Context& ctx) {
  if (ctx.pc.vga.columns != 80) {
    ctx.pc.vga.SetMode3();  // the form is an 80x25 picture
    SelectNarrowCells(ctx);
  }
  const std::span<const uint8_t> image = picture_data::SauceForm();
  const std::optional<std::string> scratch = ctx.pc.dos.ScratchPath(kScratchName);
  if (scratch && ReplacePictureFile(ctx.pc.dos, *scratch, image).empty()) {
    ShowAdfFile(ctx, *scratch, true, true, true);
    ctx.pc.dos.Erase(*scratch);
  } else {
    ShowAdfImage(ctx, image);
  }
}

// An empty answer or Escape ends the form.
bool Ask(Context& ctx, int row, int length, std::string& answer) {
  GotoCell(ctx, 28, row);
  SetTextAttribute(ctx, 0x07);
  const std::optional<std::string> typed = TextInput(ctx, length, false, false, answer);
  if (!typed) return false;
  answer = *typed;
  return !answer.empty();
}

}  // namespace

std::optional<SauceDefaults> AppendSauce(Context& ctx, ByteVector& bytes,
                                         const SaucePicture& picture) {
  ShowForm(ctx);
  SetTextAttribute(ctx, 0x07);
  const SauceDefaults defaults = ReadSauceDefaults(*ctx.page);
  std::string name = defaults.author, group = defaults.group, title = defaults.title;
  if (!Ask(ctx, 13, 20, name) || !Ask(ctx, 14, 20, group) || !Ask(ctx, 15, 25, title)) {
    ReenterVideoMode(ctx);
    return std::nullopt;
  }
  const DosDate today = ctx.pc.dos.Today();
  const SauceBytes record = BuildSauceRecord(title, name, group,
                                             SauceDate(today.year, today.month, today.day),
                                             uint32_t(bytes.size()), picture);
  bytes.insert(bytes.end(), record.begin(), record.end());
  return SauceDefaults{title, name, group};
}

}  // namespace kolbrix
