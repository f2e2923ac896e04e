// Every reader the load command and kolconv use, on any file, through their own entry point:
// the SAUCE record found from the end, the width it gives, the data before it. The first byte
// picks the reader and whether the bytes come from memory or from a real file descriptor.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "formats/picture_loader.h"

using namespace kolbrix;

namespace {

// The file path: the bytes in a memory file, opened by name as a user's file is.
FormatResult LoadThroughFile(ByteSpan bytes, const PictureFormat& format, LoadedPicture& loaded) {
  const int fd = ::memfd_create("picture", MFD_CLOEXEC);
  if (fd < 0) return DecodePicture(bytes, format, loaded);
  for (std::size_t done = 0; done < bytes.size();) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n <= 0) __builtin_trap();
    done += std::size_t(n);
  }
  FormatResult result = LoadPicture("/proc/self/fd/" + std::to_string(fd), format, loaded);
  ::close(fd);
  return result;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const auto formats = PictureFormats();
  const PictureFormat& format = formats[(data[0] & 0x7F) % formats.size()];
  const ByteSpan bytes(data + 1, size - 1);
  LoadedPicture loaded;
  if (data[0] & 0x80)
    LoadThroughFile(bytes, format, loaded);
  else
    DecodePicture(bytes, format, loaded);
  const Picture& picture = loaded.picture;
  if (picture.Width() < 1 || picture.Width() > kMaxPictureWidth) __builtin_trap();
  if (picture.Rows() > picture.MaxRows()) __builtin_trap();
  return 0;
}
