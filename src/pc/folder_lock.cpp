#include "pc/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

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
  return fstat(fd, &opened) == 0 && stat(file.c_str(), &named) == 0 &&
         opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}

}  // namespace

FolderLock::Attempt FolderLock::Take(const std::filesystem::path& file) {
  Attempt attempt;
  for (int tries = 0; tries < 10; ++tries) {
    const int fd = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return attempt;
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
    struct stat st;
    attempt.earlierRunDidNotEnd = fstat(fd, &st) == 0 && st.st_size > 0;
    const std::string pid = std::to_string(getpid()) + "\n";
    if (ftruncate(fd, 0) != 0 || pwrite(fd, pid.data(), pid.size(), 0) != ssize_t(pid.size())) {
      // Without the id the lock still works; the refusal message then names no process.
    }
    attempt.lock.reset(new FolderLock(file, fd));
    return attempt;
  }
  return attempt;
}

FolderLock::~FolderLock() {
  if (fd_ >= 0) close(fd_);
}

void FolderLock::Release() {
  if (fd_ < 0) return;
  unlink(file_.c_str());
  close(fd_);
  fd_ = -1;
}

}  // namespace kolbrix
