#include "core/char_prompt.h"

#include "core/char_sets.h"
#include "core/status_line.h"
#include "ui/keys.h"

namespace kolbrix {

uint8_t CharPrompt(Context& ctx) {
  for (;;) {
    uint8_t character, scan;
    ReadKeyPair(ctx, character, scan);
    if (character != 0) return character;
    if (scan >= 0x3B && scan <= 0x44)
      return kCharSets[std::size_t(ctx.state.charSet - 1)][std::size_t(scan - 0x3B)];
    if (scan >= 0x68 && scan <= 0x71) {
      ctx.state.charSet = uint8_t(scan - 0x67);
    } else if (scan >= 0x5E && scan <= 0x62) {
      ctx.state.charSet = uint8_t(scan - 0x53);
    } else {
      return 0;
    }
    DrawStatusLine(ctx);
  }
}

}  // namespace kolbrix
