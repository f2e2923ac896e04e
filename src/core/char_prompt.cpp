#include "core/char_prompt.h"

#include "core/char_sets.h"
#include "core/status_line.h"
#include "pc/scan_codes.h"
#include "ui/keys.h"

namespace kolbrix {

uint8_t CharPrompt(Context& ctx) {
  for (;;) {
    uint8_t character, scan;
    ReadKeyPair(ctx, character, scan);
    if (character != 0) return character;
    if (scan >= kScanF1 && scan <= kScanF10)
      return kCharSets[std::size_t(ctx.state.charSet - 1)][std::size_t(scan - kScanF1)];
    if (scan >= kScanAltF1 && scan <= kScanAltF10) {
      ctx.state.charSet = uint8_t(scan - kScanAltF1 + 1);
    } else if (scan >= kScanCtrlF1 && scan <= kScanCtrlF5) {
      ctx.state.charSet = uint8_t(scan - kScanCtrlF1 + 11);
    } else {
      return 0;
    }
    DrawStatusLine(ctx);
  }
}

}  // namespace kolbrix
