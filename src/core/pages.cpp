#include "core/pages.h"

namespace kolbrix {

// Not built yet: the page files, the row and column commands and the side pane come later.
void SwitchPage(Context&) {}
void ClearPageCommand(Context&) {}
void DeleteRow(Context&) {}
void InsertRow(Context&) {}
void DeleteColumn(Context&) {}
void InsertColumn(Context&) {}
void ScrollSidePane(Context&, int, int) {}
void DrawSidePane(Context&) {}

}  // namespace kolbrix
