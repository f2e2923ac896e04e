#include "ui/files.h"

namespace kolbrix {

bool FileExists(const Context& ctx, const std::string& name) {
  const auto attributes = ctx.pc.dos.Attributes(name);
  return attributes && !(*attributes & (kAttrDirectory | kAttrVolume));
}

}  // namespace kolbrix
