#pragma once
#include "state/context.h"
#include "ui/key_code.h"

namespace kolbrix {

// The key as a drawing tool takes it, before the editing loop's own meaning; false when the
// tool leaves it to the loop (and with the typing tool, always).
//   Space  the brush dabs at the cursor (the fill fills; a shape marks its first corner)
//   Enter  the shape from the marked corner to the cursor
//   Esc    drops the marked corner; without one, back to typing
//   Tab    the tool's next kind: filled or not, cells or pixels, up or down, which colours
//   F1..F10 and characters: the character the tool puts down
//   Up, Down: by one pixel while the tool draws in half blocks
bool ToolKey(Context& ctx, KeyCode key);
// The key continues a run of keyboard dabs (Space and the movements between them), which is
// one change to undo, as a run of typing is.
bool ToolKeepsRunOpen(const Context& ctx, KeyCode key, bool movement);
// ALT-P: the drawing colour becomes the colour of the cell under the cursor; with a drawing
// tool the tool's character becomes the cell's too, and in half blocks the drawing colour is
// the colour of the pixel under the pixel cursor.
void PickUpWithTool(Context& ctx);

}  // namespace kolbrix
