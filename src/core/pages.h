#pragma once
#include "core/context.h"

namespace kolbrix {

void SwitchPage(Context& ctx);        // ALT-N
void ClearPageCommand(Context& ctx);  // ALT-C
void DeleteRow(Context& ctx);         // ALT-D
void InsertRow(Context& ctx);         // ALT-I
void DeleteColumn(Context& ctx);      // Ctrl-Left
void InsertColumn(Context& ctx);      // Ctrl-Right
// The side pane of the 132-column modes, scrolled with the arrows while Scroll Lock is on.
void ScrollSidePane(Context& ctx, int columns, int rows);
void DrawSidePane(Context& ctx);

}  // namespace kolbrix
