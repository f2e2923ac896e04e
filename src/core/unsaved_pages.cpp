#include "core/unsaved_pages.h"

#include <algorithm>

namespace kolbrix {

void MarkPageChanged(Context& ctx) { ctx.unsavedPages[std::size_t(ctx.state.pageNumber - 1)] = true; }

void MarkPageSaved(Context& ctx) { ctx.unsavedPages[std::size_t(ctx.state.pageNumber - 1)] = false; }

bool CurrentPageChanged(const Context& ctx) {
  return ctx.unsavedPages[std::size_t(ctx.state.pageNumber - 1)];
}

int PagesWithUnsavedChanges(const Context& ctx) {
  return int(std::count(ctx.unsavedPages.begin(), ctx.unsavedPages.end(), true));
}

}  // namespace kolbrix
