#pragma once
#include <cstdint>

#include "state/context.h"

namespace kolbrix {

// Puts a character in the drawing colour at the cursor (shifting the row in insert mode while
// the row's last column is free) and advances; at the last column (80 on the default page) it
// wraps only when the option says so and allowWrap is true (the function-key sets never wrap).
void TypeCharacter(Context& ctx, uint8_t character, bool allowWrap = true);
// Blanks the cell left of the cursor and moves onto it.
void EraseLeft(Context& ctx);
// Backspace: EraseLeft, and in insert mode DeleteAtCursor after it, so that the row closes up.
void Backspace(Context& ctx);
// Del: the rest of the row moves one place left; the row's last cell becomes blank.
void DeleteAtCursor(Context& ctx);

}  // namespace kolbrix
