#include "formats/picture_file_io.h"

#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <system_error>
#include <thread>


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

std::string DirectoryOf(const std::string& target) {
  const std::size_t slash = target.rfind('/');
  return slash == std::string::npos ? "." : slash == 0 ? "/" : target.substr(0, slash);
}

// Threads writing many files into one folder wait on its lock for every change to it. A file
// made without a name (O_TMPFILE) and linked at its name when complete changes the folder once
// where a named temporary file changes it twice (create, rename). Linking an open file is
// possible for an ordinary user only through /proc.
bool CanLinkUnnamedFiles() {
  static const bool can = ::access("/proc/self/fd", X_OK) == 0;
  return can;
}

std::string TemporaryName(const std::string& target, int attempt) {
  std::size_t slash = target.rfind('/');
  std::string dir = slash == std::string::npos ? "" : target.substr(0, slash + 1);
  std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
  if (base.size() > 100) base.resize(100);
  auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
  std::size_t thread = std::hash<std::thread::id>{}(std::this_thread::get_id());
  return dir + "." + base + "." + std::to_string(::getpid()) + "-" +
         std::to_string((std::size_t(stamp) ^ thread) % 1000000007u) + "-" +
         std::to_string(attempt) + ".tmp";
}

}  // namespace

std::string WriteTargetOf(const std::string& path) {
  struct stat st;
  if (::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
    char resolved[PATH_MAX];
    if (::realpath(path.c_str(), resolved) != nullptr) return resolved;
  }
  return path;
}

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

FormatResult WriteFileReplacing(const std::string& path, ByteSpan bytes) {
  ReplacingFile file(path);
  if (FormatResult opened = file.Open(); !opened.ok()) return opened;
  file.Write(bytes);
  return file.Commit();
}

ReplacingFile::~ReplacingFile() { Abandon(); }

void ReplacingFile::Abandon() {
  if (fd_ < 0) return;
  ::close(fd_);
  fd_ = -1;
  if (!unnamed_) ::unlink(temporary_.c_str());
}

FormatResult ReplacingFile::Open() {
  target_ = WriteTargetOf(path_);
  struct stat old;
  const bool exists = ::stat(target_.c_str(), &old) == 0;
  if (exists && S_ISDIR(old.st_mode)) return Failure("cannot write", path_, EISDIR);
  // A file that replaces another needs a temporary name anyway (link cannot replace).
  if (!exists && CanLinkUnnamedFiles()) {
    fd_ = ::open(DirectoryOf(target_).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    unnamed_ = fd_ >= 0;
  }
  for (int attempt = 0; attempt < 100 && fd_ < 0; ++attempt) {
    temporary_ = TemporaryName(target_, attempt);
    fd_ = ::open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd_ < 0 && errno != EEXIST) return Failure("cannot write", path_, errno);
  }
  if (fd_ < 0) return Failure("cannot write", path_, EEXIST);
  // A replaced file keeps its permissions.
  if (exists && S_ISREG(old.st_mode)) (void)::fchmod(fd_, old.st_mode & 07777);
  buffer_.reserve(kBlockSize);
  return {};
}

int ReplacingFile::LinkTemporary(const std::string& self) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string name = TemporaryName(target_, attempt);
    if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
      temporary_ = name;
      return 0;
    }
    if (errno != EEXIST) return errno;
  }
  return EEXIST;
}

// Small pieces (a PNG chunk comes as its head, its data and its checksum) are gathered into
// blocks.
bool ReplacingFile::Write(ByteSpan bytes) {
  if (fd_ < 0 && error_ == 0) error_ = EBADF;
  if (error_ != 0) return false;
  written_ += bytes.size();
  if (buffer_.size() + bytes.size() > kBlockSize && !Flush()) return false;
  if (bytes.size() < kBlockSize) {
    buffer_.insert(buffer_.end(), bytes.begin(), bytes.end());
    return true;
  }
  return WriteAll(bytes);
}

bool ReplacingFile::Flush() {
  const bool written = WriteAll(buffer_);
  buffer_.clear();
  return written;
}

bool ReplacingFile::WriteAll(ByteSpan bytes) {
  for (std::size_t done = 0; done < bytes.size();) {
    ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      error_ = errno;
      return false;
    }
    done += std::size_t(n);
  }
  return true;
}

FormatResult ReplacingFile::Commit() {
  if (error_ == 0 && fd_ >= 0) Flush();
  if (error_ != 0 || fd_ < 0) {
    Abandon();
    return Failure("cannot write", path_, error_ != 0 ? error_ : EBADF);
  }
  int error = 0;
  bool atTarget = false;  // the new file already has the target's name
  if (unnamed_) {
    // Linked at its name at once, or, when a file took that name meanwhile, at a temporary
    // name to be renamed over it.
    const std::string self = "/proc/self/fd/" + std::to_string(fd_);
    atTarget = ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, target_.c_str(), AT_SYMLINK_FOLLOW) == 0;
    if (!atTarget) error = LinkTemporary(self);
  }
  // A delayed write error shows up at close.
  const int closed = ::close(fd_);
  fd_ = -1;
  if (error == 0 && closed != 0) error = errno;
  if (error == 0 && !atTarget && ::rename(temporary_.c_str(), target_.c_str()) != 0) error = errno;
  if (error != 0) {
    if (atTarget) ::unlink(target_.c_str());  // there was no file before
    else if (!temporary_.empty()) ::unlink(temporary_.c_str());
    return Failure("cannot write", path_, error);
  }
  FormatResult result;
  result.savedFileSize = uint32_t(written_);
  return result;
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
