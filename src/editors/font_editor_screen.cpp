#include "editors/font_editor_screen.h"

#include <algorithm>

#include "assets/picture_data.h"
#include "editors/character_table.h"
#include "ui/screen.h"
#include "video/glyphs.h"

namespace kolbrix {

namespace {

constexpr int kRowLength = 80;
constexpr int kPreviewRows = 16, kPreviewColumns = 24;

Cell& At(Context& ctx, int column, int row) {
  return ScreenCells(ctx)[(row - 1) * kRowLength + (column - 1)];
}

void Put(Context& ctx, int column, int row, uint8_t character, uint8_t attribute) {
  At(ctx, column, row) = Cell{character, attribute};
}

void DrawGrid(Context& ctx, const Glyph& glyph) {
  for (int r = 1; r <= 16; ++r)
    for (int b = 0; b < 8; ++b) {
      const bool lit = (glyph[std::size_t(r - 1)] >> b) & 1;
      for (int k = 0; k < 3; ++k) Put(ctx, 25 - 3 * b + k, r + 3, ' ', Attribute(15, lit ? 15 : 8));
    }
}

void DrawPixelCursor(Context& ctx, const FontEditorView& view) {
  for (int k = 0; k < 3; ++k)
    Put(ctx, 3 * view.pixelColumn + 1 + k, view.pixelRow + 3, 0xDB, Attribute(7, 0));
}

// Cells past a page smaller than the preview show blank.
void DrawPreview(Context& ctx, const FontEditorView& view) {
  const PageBuffer& page = *ctx.page;
  for (int k = 0; k < kPreviewRows; ++k) {
    Cell* to = &At(ctx, 54, 4 + k);
    std::fill_n(to, kPreviewColumns, kBlankCell);
    const int row = view.originRow + k;
    if (row > page.Rows()) continue;
    const int cells = std::clamp(page.Width() - view.originColumn + 1, 0, kPreviewColumns);
    std::copy_n(page.Row(row) + (view.originColumn - 1), cells, to);
  }
}

}  // namespace

void PutFontEditorScreen(Context& ctx) {
  const auto image = picture_data::FontEditor();
  std::copy(image.begin(), image.end(), ScreenCells(ctx));
}

uint8_t DrawFontEditor(Context& ctx, const FontEditorView& view) {
  uint8_t current = TableCharacter(view.position);
  for (int p = 1; p <= kTablePositions; ++p) {
    const int i = (p - 1) / kTableColumns + 1, j = (p - 1) % kTableColumns + 1;
    const bool selected = p == view.position;
    Put(ctx, 33 + j, 3 + i, TableCharacter(p), Attribute(15, selected ? 1 : 7));
  }
  WaitRetrace(ctx);
  ReadGlyph(ctx, current, ctx.colours.glyphBuffer.data());
  DrawGrid(ctx, ctx.colours.glyphBuffer);
  if (view.mode == FontEditorView::kEditing) DrawPixelCursor(ctx, view);
  DrawPreview(ctx, view);
  return current;
}

}  // namespace kolbrix
