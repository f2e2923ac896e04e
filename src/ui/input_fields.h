#pragma once
#include <cstdint>
#include <string>

#include "state/context.h"

namespace kolbrix {

// What every text-returning field and file chooser answers when the user presses Esc.
inline constexpr char kAborted[] = "Aborted";

// Digits only (0 too when zeroAllowed); the digits typed, possibly none, or "Aborted".
std::string NumberInput(Context& ctx, int maximumLength, bool zeroAllowed);
// Characters 32..126, optionally capitalising words or upper-casing all; the text or "Aborted".
// The field starts with `initial` (cut to the length), the cursor after it.
std::string TextInput(Context& ctx, int maximumLength, bool capitaliseWords, bool upperCase,
                      const std::string& initial = {});
// " Yes " and " No " side by side; true for yes. Leaves the cursor hidden.
bool AskYesNo(Context& ctx, uint8_t plain, uint8_t highlight);

// The colours the editor core asks with.
inline constexpr uint8_t kAskPlain = 0x07;
inline constexpr uint8_t kAskHighlight = 0x17;

}  // namespace kolbrix
