#include "video/scratch_picture.h"

#include "state/checked_files.h"
#include "state/program_end.h"
#include "video/adf_display.h"

namespace kolbrix {

namespace {

constexpr int kPathNotFound = 3;
constexpr int kFileAccessDenied = 5;

// Erases the scratch file when a failure unwinds past it, so that not even a half-written file
// remains.
class ScratchFile {
 public:
  ScratchFile(const Dos& dos, std::string name) : dos_(dos), name_(std::move(name)) {}
  ScratchFile(const ScratchFile&) = delete;
  ScratchFile& operator=(const ScratchFile&) = delete;
  ~ScratchFile() {
    if (!erased_) dos_.Erase(name_);
  }
  void Erase() {
    erased_ = true;
    if (!dos_.Erase(name_)) throw FatalError{kFileAccessDenied, {}};
  }

 private:
  const Dos& dos_;
  std::string name_;
  bool erased_ = false;
};

}  // namespace

void ShowScratchPicture(Context& ctx, const std::string& scratchName,
                        std::span<const uint8_t> image, bool setPalette, bool setFont) {
  const std::optional<std::string> path = ctx.pc.dos.ScratchPath(scratchName);
  if (!path) throw FatalError{kPathNotFound, scratchName};
  ScratchFile scratch(ctx.pc.dos, *path);
  WriteFileChecked(ctx.pc.dos, *path, image);
  ShowAdfFile(ctx, *path, false, setPalette, setFont);
  scratch.Erase();
}

}  // namespace kolbrix
