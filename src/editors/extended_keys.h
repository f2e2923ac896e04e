#pragma once
#include <cstdint>

#include "core/context.h"
#include "pc/keyboard.h"

namespace kolbrix {

// The keyboard BIOS's extended read folded into one code: scan code * 16 + character code. The
// factor is 16, so some keys share a code (F1 gives the code of Space). The separate cursor keys
// of the enhanced keyboard carry character 0xE0.
uint16_t ExtendedKeyCode(KeyPair key);
// Waits for the next key.
uint16_t ReadExtendedKeyCode(Context& ctx);

}  // namespace kolbrix
