#include "formats/picture_file_io.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace kolbrix {

namespace {

constexpr std::size_t kBlockSize = 64 * 1024;

std::string Reason(int error) { return std::error_code(error, std::generic_category()).message(); }

FormatResult Failure(const std::string& what, const std::string& path, int error) {
  return FormatResult::Failure(what + " " + path + ": " + Reason(error));
}

class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }

 private:
  int fd_;
};

}  // namespace

long ReadFully(int fd, uint8_t* out, std::size_t count, long long offset) {
  std::size_t done = 0;
  while (done < count) {
    ssize_t n = offset < 0 ? ::read(fd, out + done, count - done)
                           : ::pread(fd, out + done, count - done, off_t(offset + done));
    if (n < 0) {
      if (errno == EINTR) continue;
      return -errno;
    }
    if (n == 0) break;
    done += std::size_t(n);
  }
  return long(done);
}

FormatResult StreamFile(const std::string& path, const std::function<bool(ByteSpan)>& consume) {
  FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (file.get() < 0) return Failure("cannot open", path, errno);
  ByteVector buffer(kBlockSize);
  for (;;) {
    long n = ReadFully(file.get(), buffer.data(), buffer.size(), -1);
    if (n < 0) return Failure("cannot read", path, int(-n));
    if (n > 0 && !consume(ByteSpan(buffer.data(), std::size_t(n)))) break;
    if (std::size_t(n) < buffer.size()) break;
  }
  return {};
}

}  // namespace kolbrix
