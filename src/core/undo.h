#pragma once
#include "state/context.h"

namespace kolbrix {

// Every command that changes the page announces the page rows it is about to change, before it
// changes them; what they hold then is what an undo brings back. The announcements of one
// command, or of one run of typing or colour dragging, make one step of the current page.
void ChangingRows(Context& ctx, int firstRow, int lastRow, ChangeKind kind = ChangeKind::kCommand);
// The page's size is about to change (every cell may): the open step of that kind, or a new
// one, keeps the whole page as it was.
void ChangingSize(Context& ctx, ChangeKind kind = ChangeKind::kCommand);
// Ends the current page's open step. The editing loop calls it after every command; a page
// switch calls it before the page leaves the buffer.
void EndChange(Context& ctx);

// ALT-U / Ctrl-Z and ALT-Y / Ctrl-Y on the current page: the cursor goes back to where it stood
// when the step was made, scrolling the view if needed. With no step to take, a short beep.
void UndoChange(Context& ctx);
void RedoChange(Context& ctx);

}  // namespace kolbrix
