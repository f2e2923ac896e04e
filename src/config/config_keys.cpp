#include "config/config_keys.h"

#include <charconv>

#include "config/config_values.h"
#include "ui/console.h"
#include "ui/input_fields.h"
#include "ui/screen.h"

namespace kolbrix {

namespace {

// Only bit 0 changes, so a value the file brought in keeps its other bits.
void Flip(uint8_t& option) { option ^= 1; }

// 1 -> 2 -> 3 -> 1; anything out of range starts again at 1.
void Step(uint8_t& option) { option = option >= 1 && option < 3 ? uint8_t(option + 1) : 1; }

void AskNumber(Context& ctx, uint8_t& option, int byte) {
  SetTextAttribute(ctx, 0x09);
  GotoCell(ctx, kConfigValueColumn, kConfigFirstRow + byte);
  const std::optional<std::string> answer = NumberInput(ctx, 2, true);
  SetCursorShape(ctx, kCursorHidden);
  if (!answer || answer->empty()) return;
  int value = 0;
  const char* const end = answer->data() + answer->size();
  const auto [stop, error] = std::from_chars(answer->data(), end, value);
  if (error == std::errc() && stop == end && value >= 0 && value <= 99)
    option = uint8_t(value);
}

}  // namespace

void ConfigOptionKey(Context& ctx, uint8_t key) {
  ConfigRecord& c = ctx.config;
  switch (key) {
    case '1': return AskNumber(ctx, c.tabJumpLength, 0);
    case '2': return Flip(c.sortFileList);
    case '3': return Flip(c.confirmOnDeletion);
    case '4': return Flip(c.confirmOnOverwrite);
    case '5': return Flip(c.confirmToClearPage);
    case '6': return Flip(c.systemBeeps);
    case '7': return Step(c.ansiSavingMethod);
    case '8': return AskNumber(ctx, c.ansiLineLength, 7);
    case '9': return Flip(c.save80thColumnInAscii);
    case 'A': return Step(c.useSauceInformation);
    case 'B': return Flip(c.leftHandedMouse);
    case 'C': return Flip(c.wrapCursorAtLastColumn);
    default: return;
  }
}

}  // namespace kolbrix
