#include "files/picture_files.h"

#include "disk/replacing_file.h"
#include "ui/text_format.h"

namespace kolbrix {


std::string FailureReason(int error) { return FailureText(error); }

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
  const std::string tooLarge = "; a picture is at most 64 MiB";
  if (const auto size = dos.FileSize(path); size && *size > kLargestPictureFile)
    return path.string() + " is " + GroupedDigits(*size) + " bytes" + tooLarge;
  // A file that grows while it is read stops at the limit too.
  if (const int error = dos.ReadFile(path, bytes, std::size_t(kLargestPictureFile) + 1))
    return "cannot read " + path.string() + ": " + FailureReason(error);
  if (bytes.size() > kLargestPictureFile) {
    bytes.clear();
    return path.string() + " holds more bytes" + tooLarge;
  }
  return {};
}

}  // namespace kolbrix
