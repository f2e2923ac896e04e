// The scratch folder of the virtual DOS: the program's temporary pictures live there.
#include <stdlib.h>

#include "pc/dos.h"

namespace kolbrix {

namespace fs = std::filesystem;

Dos::~Dos() {
  if (scratch_.empty()) return;
  std::error_code ignored;
  fs::remove_all(scratch_, ignored);
}

std::optional<std::string> Dos::ScratchPath(const std::string& name) const {
  if (scratch_.empty()) {
    const std::string temporary = Environment("TMPDIR").value_or("");
    std::string pattern =
        (temporary.empty() ? fs::path("/tmp") : fs::path(temporary)) / "kolbrix-XXXXXX";
    if (mkdtemp(pattern.data()) != nullptr) scratch_ = pattern;
  }
  if (scratch_.empty()) return std::nullopt;
  return (scratch_ / name).string();
}

}  // namespace kolbrix
