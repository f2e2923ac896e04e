#include "core/checked_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "core/program_end.h"

namespace kolbrix {

namespace {

[[noreturn]] void Fail(int error, int fallback) { throw FatalError{RunTimeErrorFor(error, fallback)}; }

// Closes on every way out; a close that fails after writing means the data did not all land.
class FileHandle {
 public:
  explicit FileHandle(int fd) : fd_(fd) {}
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;
  ~FileHandle() {
    if (fd_ >= 0) ::close(fd_);
  }
  int fd() const { return fd_; }
  int Close() {
    const int result = ::close(fd_);
    fd_ = -1;
    return result;
  }

 private:
  int fd_;
};

}  // namespace

int RunTimeErrorFor(int error, int fallback) {
  switch (error) {
    case ENOENT: return 2;
    case ENOTDIR: return 3;
    case EMFILE:
    case ENFILE: return 4;
    case EACCES:
    case EPERM:
    case EISDIR: return 5;
    case EROFS: return 150;
    case ENOSPC:
    case EDQUOT: return 101;
    default: return fallback;
  }
}

void WriteFileChecked(const std::filesystem::path& path, std::span<const uint8_t> bytes) {
  FileHandle file(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
  // Creating fails with ENOENT only when the directory itself is gone.
  if (file.fd() < 0) Fail(errno == ENOENT ? ENOTDIR : errno, 101);
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(file.fd(), bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) Fail(n < 0 ? errno : ENOSPC, 101);
    done += std::size_t(n);
  }
  if (file.Close() != 0) Fail(errno, 101);
}

int ReadFileInto(const std::filesystem::path& path, std::span<uint8_t> bytes) {
  FileHandle file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (file.fd() < 0) return RunTimeErrorFor(errno, 2);
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::read(file.fd(), bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return RunTimeErrorFor(errno, 100);
    if (n == 0) return 100;  // the file ends before the record does
    done += std::size_t(n);
  }
  return 0;
}

void ReadFileChecked(const std::filesystem::path& path, std::span<uint8_t> bytes) {
  if (const int error = ReadFileInto(path, bytes)) throw FatalError{error};
}

}  // namespace kolbrix
