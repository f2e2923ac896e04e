#pragma once
#include "core/recovery.h"
#include "state/context.h"

namespace kolbrix {

// At start, when the folder holds recovery files: every one of them, newest first, with its
// page, the time it was written and its size. Enter loads the highlighted one into its page,
// Del deletes it (after a question), Esc goes on to the editor. `left` is what this start saved
// from the page files of a run that did not end: those files are marked, and pages that could
// not be saved are told. Answers whether there were any to offer.
bool OfferRecoveryFiles(Context& ctx, const Recovery& left);

}  // namespace kolbrix
