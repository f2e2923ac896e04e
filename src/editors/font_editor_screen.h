#pragma once
#include <cstdint>

#include "state/context.h"

namespace kolbrix {

// Where the font editor is, as its screen shows it.
struct FontEditorView {
  enum Mode { kEditing = 1, kChoosing = 2, kMoving = 3 };
  int mode = kEditing;
  int pixelRow = 1;     // 1..16
  int pixelColumn = 1;  // 1..8, 1 is bit 7
  int position = 1;     // in the character table
  int originRow = 1;    // page row of the preview's top left, 1..385 on the default page
  int originColumn = 1; // page column, 1..57 on the default page
};

// The built-in screen image, over the whole 80x25 screen.
void PutFontEditorScreen(Context& ctx);
// The table, the working glyph (read back from the font after the retrace) as the enlarged grid
// with the pixel cursor in editing mode, and the preview of the page. Returns the current
// character.
uint8_t DrawFontEditor(Context& ctx, const FontEditorView& view);

}  // namespace kolbrix
