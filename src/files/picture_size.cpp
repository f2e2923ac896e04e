#include "files/picture_size.h"

#include "core/page.h"
#include "ui/console.h"
#include "ui/input_fields.h"
#include "ui/keys.h"
#include "ui/pipe_text.h"
#include "ui/screen.h"

namespace kolbrix {

namespace {

std::string Size(int width, int rows) { return std::to_string(width) + " x " + std::to_string(rows); }

}  // namespace

void NoteLoadedPicture(Context& ctx, PictureView picture, const std::filesystem::path& file, int row) {
  ctx.cutPicture.reset();
  if (!ExceedsLargestPage(picture)) return;
  const int rows = FindLastUsedRow(picture);
  ctx.cutPicture = CutPicture{file.string(), picture.width, rows, ctx.state.pageNumber};
  DrawWindow(ctx);
  SetTextAttribute(ctx, 0x07);
  ClearLine(ctx, row);
  SetCursorShape(ctx, kCursorHidden);
  WritePipe(ctx, "|15Picture is " + Size(picture.width, rows) + "|07: the page shows " +
                     Size(ctx.page->Width(), ctx.page->Rows()) + " |08- press a key");
  SetTextAttribute(ctx, 0x07);
  FlushKeys(ctx);
  uint8_t character, scan;
  ReadKeyPair(ctx, character, scan);
  FlushKeys(ctx);
  ClearLine(ctx, row);
}

bool MayReplaceCutPicture(Context& ctx, const std::filesystem::path& target, int row) {
  if (!ctx.cutPicture || ctx.cutPicture->pageNumber != ctx.state.pageNumber) return true;
  if (!ctx.pc.dos.SameFile(target, ctx.cutPicture->path)) return true;
  const CutPicture& cut = *ctx.cutPicture;
  SetTextAttribute(ctx, 0x07);
  ClearLine(ctx, row);
  SetCursorShape(ctx, kCursorHidden);
  WritePipe(ctx, "|15The file holds " + Size(cut.width, cut.rows) + "|07; saving keeps " +
                     Size(ctx.page->Width(), ctx.page->Rows()) + ". Replace? ");
  return AskYesNo(ctx, 0x07, 0x1F);
}

}  // namespace kolbrix
