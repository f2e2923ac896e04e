#include "files/picture_files.h"

#include <cstring>

namespace kolbrix {

std::string FailureReason(int error) { return std::strerror(error); }

std::string ReplacePictureFile(const Dos& dos, const std::filesystem::path& path,
                               std::span<const uint8_t> bytes) {
  if (const int error = dos.ReplaceFile(path, bytes))
    return "cannot write " + path.string() + ": " + FailureReason(error);
  return {};
}

std::string ReadPictureFile(const Dos& dos, const std::filesystem::path& path,
                            std::vector<uint8_t>& bytes) {
  if (const int error = dos.ReadFile(path, bytes, 0))
    return "cannot open " + path.string() + ": " + FailureReason(error);
  if (const int error = dos.ReadFile(path, bytes))
    return "cannot read " + path.string() + ": " + FailureReason(error);
  return {};
}

}  // namespace kolbrix
