#pragma once
#include "state/context.h"

namespace kolbrix {

// Scratch file the front page is shown from; it exists only while the picture is shown.
inline constexpr char kHelpScratchName[] = "HELP.TMP";

// The front-page picture with the page indicator; its palette and font only when asked (on
// entry), so that coming back to page 1 keeps the colours already set.
void ShowHelpFrontPage(Context& ctx, int page, bool setPaletteAndFont);
// Page 2..24: its title and text in the front page's frame.
void ShowHelpTopicPage(Context& ctx, int page);
// Which sixth of the pages the current one is in, on the paging indicator.
void DrawHelpSection(Context& ctx, int page);

}  // namespace kolbrix
