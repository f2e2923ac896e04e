#include "core/remembered_files.h"

#include <filesystem>

namespace kolbrix {

RememberedFile& CurrentPageFile(Context& ctx) {
  return ctx.rememberedFiles[std::size_t(ctx.state.pageNumber - 1)];
}

const RememberedFile& CurrentPageFile(const Context& ctx) {
  return ctx.rememberedFiles[std::size_t(ctx.state.pageNumber - 1)];
}

std::string CurrentPageFileName(const Context& ctx) {
  return std::filesystem::path(CurrentPageFile(ctx).path).filename().string();
}

}  // namespace kolbrix
