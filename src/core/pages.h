#pragma once
#include "state/context.h"

namespace kolbrix {

void SwitchPage(Context& ctx);        // ALT-N
// The current page to its page file, then the chosen one into the buffer. When the page file
// cannot be written (a full disk) the line on the status row says so until a key, the page
// stays as it is, and the answer is false.
bool GoToPage(Context& ctx, int chosen);
void ClearPageCommand(Context& ctx);  // ALT-C

// The whole-page row and column commands act on all picture rows (1..400 on the default page)
// at the cursor. On the margin row below them the row commands blank that row only, so no
// picture row moves or is lost.
void DeleteRow(Context& ctx);     // ALT-D
void InsertRow(Context& ctx);     // ALT-I
void DeleteColumn(Context& ctx);  // Ctrl-Left
void InsertColumn(Context& ctx);  // Ctrl-Right

// The side pane of the 132-column modes, beside a page of 80 columns or fewer: page 2 as its
// page file holds it, 49 columns wide at screen columns 82..130. Its first column stops where
// the pane shows page 2's last column (32 for a page of 80), so a pane row is one page row.
inline constexpr int kSidePaneWidth = 49;
inline constexpr int kSidePaneLastColumn = 80 - kSidePaneWidth + 1;  // 32
// Scrolled with the arrows while Scroll Lock is on: one step left/right (columns -1/+1) or
// up/down (rows -1/+1), then drawn.
void ScrollSidePane(Context& ctx, int columns, int rows);
// Whether the arrows scroll the side pane: Scroll Lock on in the 132-column modes.
bool SidePaneKeys(const Context& ctx);
void DrawSidePane(Context& ctx);
// The arrows of the editing loop: they scroll the side pane while SidePaneKeys, else they move
// the cursor.
void ArrowLeft(Context& ctx);
void ArrowRight(Context& ctx);
void ArrowUp(Context& ctx);
void ArrowDown(Context& ctx);

}  // namespace kolbrix
