#pragma once
#include <string>

#include "state/context.h"

namespace kolbrix {

// Esc or the secondary button: the quick palette slides up over the bottom rows of the window,
// chooses colours and the function-key set, and slides down again. It never changes the page.
void QuickPalette(Context& ctx);
// ALT-A: typed colour numbers, drawn over the window.
void SelectScreenColors(Context& ctx);
// Three digits with leading zeros: '007', '042', '400'.
std::string IntText3(int n);

}  // namespace kolbrix
