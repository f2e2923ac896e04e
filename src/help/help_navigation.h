#pragma once
#include <cstdint>
#include <optional>

namespace kolbrix {

// The page a merged key code (the character, or the scan code of an extended key) turns the
// help to from the current page; nothing for a key that does nothing there. ALT keys choose the
// page of their command, PgUp/Up/Left and PgDn/Down/Right page back and forward within 1..24.
// Ordinary characters with the same codes act the same (Space shows page 4, "P" pages forward).
std::optional<int> HelpPageForKey(uint8_t code, int page);

}  // namespace kolbrix
