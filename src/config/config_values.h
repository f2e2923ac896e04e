#pragma once
#include <string>

#include "state/config_record.h"
#include "state/context.h"

namespace kolbrix {

// Screen row of option byte b (0..11) on the configuration screen; values go at column 64.
inline constexpr int kConfigFirstRow = 8;
inline constexpr int kConfigValueColumn = 64;

// What the screen shows for option byte b of the record; empty where it writes nothing (a
// saving method or SAUCE choice outside 1..3).
std::string ConfigValueText(const ConfigRecord& record, int byte);
// The twelve values, white on black.
void DrawConfigValues(Context& ctx);

}  // namespace kolbrix
