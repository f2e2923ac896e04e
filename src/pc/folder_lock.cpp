#include "pc/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

#include "disk/replacing_file.h"

namespace kolbrix {

namespace {

long ReadHolder(int fd) {
  char text[32] = {};
  const ssize_t n = pread(fd, text, sizeof text - 1, 0);
  return n > 0 ? std::strtol(text, nullptr, 10) : 0;
}

// The open file is still the one under that name (a run that ended may have removed it between
// our open and our lock).
bool StillNamed(int fd, const std::filesystem::path& file) {
  struct stat opened, named;
  return fstat(fd, &opened) == 0 && lstat(file.c_str(), &named) == 0 &&
         opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}

int ErrorOf(const std::filesystem::path& file, int error) {
  struct stat named;
  if (lstat(file.c_str(), &named) == 0) {
    if (S_ISLNK(named.st_mode)) return ELOOP;
    if (S_ISDIR(named.st_mode)) return EISDIR;
    if (!S_ISREG(named.st_mode)) return kNotAFileError;
  }
  return error;
}

}  // namespace

FolderLock::Attempt FolderLock::Take(const std::filesystem::path& file) {
  Attempt attempt;
  for (int tries = 0; tries < 10; ++tries) {
    // Never through a link, and never waiting on a pipe: what is there must be a plain file.
    const int fd =
        open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0) {
      attempt.error = ErrorOf(file, errno);
      return attempt;
    }
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_nlink != 1) {
      attempt.error = S_ISREG(st.st_mode) ? EMLINK : kNotAFileError;
      close(fd);
      return attempt;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
      attempt.holder = ReadHolder(fd);
      close(fd);
      if (attempt.holder == 0) attempt.holder = -1;  // held, its id not written yet
      return attempt;
    }
    if (!StillNamed(fd, file)) {
      close(fd);
      continue;
    }
    attempt.earlierRunDidNotEnd = st.st_size > 0;
    const std::string pid = std::to_string(getpid()) + "\n";
    if (ftruncate(fd, 0) != 0 || pwrite(fd, pid.data(), pid.size(), 0) != ssize_t(pid.size())) {
      // Without the id the lock still works; the refusal message then names no process.
    }
    attempt.lock.reset(new FolderLock(file, fd));
    return attempt;
  }
  attempt.error = EBUSY;
  return attempt;
}

FolderLock::~FolderLock() {
  if (fd_ >= 0) close(fd_);
}

void FolderLock::Release() {
  if (fd_ < 0) return;
  // A lock file removed under this run may have been made again by another run: that one stays.
  if (StillNamed(fd_, file_)) unlink(file_.c_str());
  close(fd_);
  fd_ = -1;
}

}  // namespace kolbrix
