#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "state/context.h"

namespace kolbrix {

// The text fields and the file choosers give no answer at all when the user presses Esc, so
// that every text typed, whatever its words, is an answer.

// Digits only (0 too when zeroAllowed); the digits typed, possibly none.
std::optional<std::string> NumberInput(Context& ctx, int maximumLength, bool zeroAllowed);
// Characters 32..126, optionally capitalising words or upper-casing all; the text typed.
// The field starts with `initial` (cut to the length), the cursor after it.
std::optional<std::string> TextInput(Context& ctx, int maximumLength, bool capitaliseWords,
                                     bool upperCase, const std::string& initial = {});
// A password: characters 32..254, of which nothing shows, not even how many; the text typed.
// Arrows, Home, End, Del and Backspace edit as in the other fields, unseen.
std::optional<std::string> SecretInput(Context& ctx, int maximumLength);
// " Yes " and " No " side by side; true for yes. Leaves the cursor hidden.
bool AskYesNo(Context& ctx, uint8_t plain, uint8_t highlight);

// The colours the editor core asks with.
inline constexpr uint8_t kAskPlain = 0x07;
inline constexpr uint8_t kAskHighlight = 0x17;

}  // namespace kolbrix
