#include "config/config_values.h"

#include "ui/screen.h"
#include "ui/text_format.h"

namespace kolbrix {

namespace {

// Any value but 0 counts as on, as every reader of an on/off option takes it.
std::string OnOff(uint8_t value) { return value != 0 ? "Enabled " : "Disabled"; }

std::string SavingMethod(uint8_t value) {
  switch (value) {
    case 1: return "Clear Screen";
    case 2: return "Home Cursor ";
    case 3: return "None        ";
    default: return {};
  }
}

std::string SauceChoice(uint8_t value) {
  switch (value) {
    case 1: return "Enabled ";
    case 2: return "Disabled";
    case 3: return "Ask     ";
    default: return {};
  }
}

}  // namespace

std::string ConfigValueText(const ConfigRecord& record, int byte) {
  const auto bytes = record.Bytes();
  const uint8_t value = bytes[std::size_t(byte) % bytes.size()];
  switch (byte) {
    case 0: return IntText2(value) + " Spaces ";
    case 6: return SavingMethod(value);
    case 7: return IntText2(value) + " Characters ";
    case 9: return SauceChoice(value);
    default: return OnOff(value);
  }
}

void DrawConfigValues(Context& ctx) {
  for (int byte = 0; byte < 12; ++byte) {
    const std::string text = ConfigValueText(ctx.config, byte);
    if (!text.empty()) WriteAt(ctx, kConfigValueColumn, kConfigFirstRow + byte, text, 15, 0, 80);
  }
}

}  // namespace kolbrix
