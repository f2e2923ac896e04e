#pragma once
#include <cstdint>
#include <optional>

#include "ui/key_code.h"

namespace kolbrix {

// The page a key turns the help to from the current page; nothing for a key that does nothing
// there. ALT keys choose the page of their command, PgUp/Up/Left and PgDn/Down/Right page back
// and forward within 1..24.
std::optional<int> HelpPageForKey(KeyCode code, int page);

}  // namespace kolbrix
