#include "pc/durable_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace kolbrix {

namespace {

int WriteAll(int fd, const uint8_t* bytes, std::size_t size) noexcept {
  std::size_t done = 0;
  while (done < size) {
    const ssize_t n = write(fd, bytes + done, size - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    if (n == 0) return ENOSPC;
    done += std::size_t(n);
  }
  return 0;
}

}  // namespace

int WriteDurably(const char* file, const char* temporary, const uint8_t* bytes,
                 std::size_t size) noexcept {
  const int fd = open(temporary, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return errno;
  int error = WriteAll(fd, bytes, size);
  if (error == 0 && fsync(fd) != 0) error = errno;
  if (close(fd) != 0 && error == 0) error = errno;
  if (error == 0 && rename(temporary, file) != 0) error = errno;
  if (error != 0) unlink(temporary);
  return error;
}

int EraseDurably(const char* file) noexcept { return unlink(file) == 0 ? 0 : errno; }

}  // namespace kolbrix
