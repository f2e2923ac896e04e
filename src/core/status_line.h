#pragma once
#include "state/context.h"

namespace kolbrix {

// Waits for a retrace, then draws the status line without the two indicators.
void DrawStatusLine(Context& ctx);
// The position field "<cc, rr>" at the start of the status row; on a page of 100 columns or
// 1000 rows and more it takes columns 1..10, without the blank, then without the brackets, when
// the numbers need the room.
void DrawPositionField(Context& ctx, int column, int pageRow);
// "Page:n" at column 29, and "*" after it while the page has changes no file holds; nothing
// while the ruler has the row.
void DrawPageField(Context& ctx);
// "Ins"/"Ovr" at column 21 and "Cap" at column 25.
void DrawIndicators(Context& ctx);
// The ruler or the status line, then the hardware cursor onto the cursor cell (the view
// following it sideways first); clears the key.
void StatusRefresh(Context& ctx);
// The column ruler across the window, numbered by the page columns in view.
void DrawRuler(Context& ctx);
// ALT-R.
void ToggleRuler(Context& ctx);
// ALT-O: seven lines about the cell under the cursor, one naming the page's file and one giving
// the page's size, until a key.
void ShowInfo(Context& ctx);
// The lines of ShowInfo, over the top of the window: rows 1 to 9.
void DrawInfo(Context& ctx);

}  // namespace kolbrix
