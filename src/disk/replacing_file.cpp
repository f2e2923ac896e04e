#include "disk/replacing_file.h"

#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <functional>
#include <system_error>
#include <thread>

namespace kolbrix {

namespace {

constexpr std::size_t kBlockSize = 64 * 1024;

// The steps every replacement shares take no allocation, so that the crash handler's own
// write is the same as every other.
int WriteAllBytes(int fd, const uint8_t* bytes, std::size_t size) noexcept {
  for (std::size_t done = 0; done < size;) {
    const ssize_t n = ::write(fd, bytes + done, size - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    if (n == 0) return ENOSPC;
    done += std::size_t(n);
  }
  return 0;
}

// The folder of `file` holds its new name on the disk. No allocation: the crash handler's
// write ends here too.
int SyncFolderOf(const char* file) noexcept {
  char folder[PATH_MAX];
  std::size_t slash = 0, length = 0;
  for (; file[length] != '\0'; ++length)
    if (file[length] == '/') slash = length + 1;
  if (slash >= sizeof folder) return ENAMETOOLONG;
  if (slash == 0) {
    folder[0] = '.', folder[1] = '\0';
  } else {
    for (std::size_t i = 0; i < slash; ++i) folder[i] = file[i];
    folder[slash] = '\0';
  }
  const int fd = ::open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return errno;
  // Some file systems cannot sync a folder; the file itself is on the disk by then.
  const int error = ::fsync(fd) == 0 || errno == EINVAL ? 0 : errno;
  ::close(fd);
  return error;
}

// Gives the temporary file the target's name, never writing over a file that is there:
// renameat2 where the file system has it, else a second link.
int RenameWithoutReplacing(const char* temporary, const char* target) noexcept {
  if (::renameat2(AT_FDCWD, temporary, AT_FDCWD, target, RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS) return errno;
  if (::link(temporary, target) != 0) return errno;
  ::unlink(temporary);
  return 0;
}

// On the disk when durable, closed (a delayed write error shows up there), then renamed over
// the target (or beside nothing, without `replace`), and the folder synced when durable; a
// temporary file that does not take the target's place is removed.
int PutInPlace(int fd, const char* temporary, const char* target, bool durable,
               bool replace = true) noexcept {
  int error = durable && ::fsync(fd) != 0 ? errno : 0;
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error == 0 && replace && ::rename(temporary, target) != 0) error = errno;
  if (error == 0 && !replace) error = RenameWithoutReplacing(temporary, target);
  if (error != 0) {
    ::unlink(temporary);
    return error;
  }
  return durable ? SyncFolderOf(target) : 0;
}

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
  const std::size_t slash = target.rfind('/');
  const std::string dir = slash == std::string::npos ? "" : target.substr(0, slash + 1);
  std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
  if (base.size() > 100) base.resize(100);
  const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
  const std::size_t thread = std::hash<std::thread::id>{}(std::this_thread::get_id());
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

std::string FailureText(int error) {
  if (error == kNotAFileError) return "it is not a file (a pipe, a device or a socket)";
  return std::error_code(error, std::generic_category()).message();
}

std::string CannotWriteText(const std::string& path, int error) {
  return "cannot write " + path + ": " + FailureText(error);
}

ReplacingFile::~ReplacingFile() { Abandon(); }

void ReplacingFile::Abandon() {
  if (fd_ < 0) return;
  ::close(fd_);
  fd_ = -1;
  if (!unnamed_ && !streamed_) ::unlink(temporary_.c_str());
}

int ReplacingFile::Open() {
  target_ = WriteTargetOf(path_);
  struct stat old;
  const bool exists = ::stat(target_.c_str(), &old) == 0;
  if (exists && S_ISDIR(old.st_mode)) return error_ = EISDIR;
  buffer_.reserve(kBlockSize);
  if (exists && !S_ISREG(old.st_mode)) {
    if (notAFile_ == NotAFile::kRefuse) return error_ = kNotAFileError;
    // A pipe waits for its reader here, as a shell's redirection does.
    fd_ = ::open(target_.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (fd_ < 0) return error_ = errno;
    streamed_ = true;
    return 0;
  }
  inPlace_ = exists && old.st_nlink > 1;
  // A file that replaces another needs a temporary name anyway (link cannot replace); one
  // copied in place never takes a name at all.
  if ((!exists && CanLinkUnnamedFiles()) || inPlace_) {
    fd_ = ::open(DirectoryOf(target_).c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0666);
    unnamed_ = fd_ >= 0;
  }
  for (int attempt = 0; attempt < 100 && fd_ < 0; ++attempt) {
    temporary_ = TemporaryName(target_, attempt);
    fd_ = ::open(temporary_.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd_ < 0 && errno != EEXIST) return error_ = errno;
  }
  if (fd_ < 0) return error_ = EEXIST;
  if (exists && !inPlace_) {
    // Root's replacement would be root's file: it stays its owner's (before the mode, which a
    // change of owner may clear bits of).
    if (::geteuid() == 0) (void)::fchown(fd_, old.st_uid, old.st_gid);
    (void)::fchmod(fd_, old.st_mode & 07777);
  }
  return 0;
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
bool ReplacingFile::Write(std::span<const uint8_t> bytes) {
  if (fd_ < 0 && error_ == 0) error_ = EBADF;
  if (error_ != 0) return false;
  written_ += bytes.size();
  if (buffer_.size() + bytes.size() > kBlockSize && !Flush()) return false;
  if (bytes.size() < kBlockSize) {
    buffer_.insert(buffer_.end(), bytes.begin(), bytes.end());
    return true;
  }
  error_ = WriteAllBytes(fd_, bytes.data(), bytes.size());
  return error_ == 0;
}

bool ReplacingFile::Flush() {
  error_ = WriteAllBytes(fd_, buffer_.data(), buffer_.size());
  buffer_.clear();
  return error_ == 0;
}

// The complete bytes into the target itself, so that every name of it sees them. The room is
// taken first: a full disk then leaves the old bytes as they were.
int ReplacingFile::CopyInPlace(int fd) {
  struct stat st;
  if (::fstat(fd, &st) != 0) return errno;
  const int out = ::open(target_.c_str(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC);
  if (out < 0) return errno;
  int error = ::posix_fallocate(out, 0, std::max<off_t>(st.st_size, 1));
  std::vector<uint8_t> block(kBlockSize);
  for (off_t at = 0; error == 0 && at < st.st_size;) {
    const ssize_t n = ::pread(fd, block.data(), block.size(), at);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      error = n < 0 ? errno : EIO;
      break;
    }
    for (ssize_t done = 0; error == 0 && done < n;) {
      const ssize_t w = ::pwrite(out, block.data() + done, std::size_t(n - done), at + done);
      if (w < 0 && errno == EINTR) continue;
      if (w <= 0) error = w < 0 ? errno : ENOSPC;
      else done += w;
    }
    at += n;
  }
  if (error == 0 && ::ftruncate(out, st.st_size) != 0) error = errno;
  if (error == 0 && durable_ && ::fsync(out) != 0) error = errno;
  if (::close(out) != 0 && error == 0) error = errno;
  return error;
}

int ReplacingFile::Commit() {
  if (error_ == 0 && fd_ >= 0) Flush();
  if (error_ != 0 || fd_ < 0) {
    const int error = error_ != 0 ? error_ : EBADF;
    Abandon();
    return error;
  }
  const int fd = fd_;
  fd_ = -1;
  if (streamed_) return ::close(fd) == 0 ? 0 : errno;
  if (inPlace_) {
    const int error = CopyInPlace(fd);
    ::close(fd);
    if (!unnamed_) ::unlink(temporary_.c_str());
    return error;
  }
  if (unnamed_) {
    // Linked at its name at once, or, when a file took that name meanwhile, at a temporary
    // name to be renamed over it.
    int error = durable_ && ::fsync(fd) != 0 ? errno : 0;
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    if (error == 0 &&
        ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, target_.c_str(), AT_SYMLINK_FOLLOW) == 0) {
      if (::close(fd) == 0) return durable_ ? SyncFolderOf(target_.c_str()) : 0;
      error = errno;
      ::unlink(target_.c_str());  // there was no file before
      return error;
    }
    if (error == 0) error = LinkTemporary(self);
    if (error != 0) {
      ::close(fd);
      return error;
    }
    const int renamed = PutInPlace(fd, temporary_.c_str(), target_.c_str(), false);
    return renamed == 0 && durable_ ? SyncFolderOf(target_.c_str()) : renamed;
  }
  return PutInPlace(fd, temporary_.c_str(), target_.c_str(), durable_);
}

int ReplaceFileWith(const std::string& path, std::span<const uint8_t> bytes, NotAFile notAFile) {
  ReplacingFile file(path, false, notAFile);
  if (const int error = file.Open()) return error;
  file.Write(bytes);
  return file.Commit();
}

int WriteDurably(const char* file, const char* temporary, const uint8_t* bytes, std::size_t size,
                 bool replace) noexcept {
  // A temporary file left by a crash goes; so does a link planted in its place (in a folder
  // others write in, where only a name of one's own can go: the new file is then refused).
  const int removed = ::unlink(temporary) == 0 ? 0 : errno;
  const int fd = ::open(temporary, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  // What stands there and could not go says why (a folder, another user's file).
  if (fd < 0) return errno == EEXIST && removed != 0 && removed != ENOENT ? removed : errno;
  if (const int error = WriteAllBytes(fd, bytes, size)) {
    ::close(fd);
    ::unlink(temporary);
    return error;
  }
  return PutInPlace(fd, temporary, file, true, replace);
}

int EraseDurably(const char* file) noexcept { return ::unlink(file) == 0 ? 0 : errno; }

}  // namespace kolbrix
