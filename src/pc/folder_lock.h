#pragma once
#include <filesystem>
#include <memory>

namespace kolbrix {

// The page files of a folder belong to one run of the editor at a time. The lock file holds the
// owner's process id and an flock on it: the lock goes with the process however it ends, so a
// lock file nobody holds is the mark of a run that did not end in order.
class FolderLock {
 public:
  struct Attempt {
    std::unique_ptr<FolderLock> lock;  // nothing when another run holds it, or on an error
    long holder = 0;                   // the other run's process id, when it holds the lock
    bool earlierRunDidNotEnd = false;  // a lock file was there with nobody holding it
    // Why no lock was taken when nobody else holds it: the folder cannot have the lock file, so
    // it cannot be told whether another run owns the page files. ELOOP for a symbolic link
    // (never followed), EISDIR for a folder, kNotAFileError for a pipe or device, EMLINK for a
    // file with other names (a hard link: its bytes are another file's), else the open's errno.
    int error = 0;
  };
  static Attempt Take(const std::filesystem::path& file);

  // Closes without removing the file: the next start then knows the page files were left.
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  // The page files are gone: the file goes (while it is still this lock's), then the lock.
  void Release();

 private:
  FolderLock(std::filesystem::path file, int fd) : file_(std::move(file)), fd_(fd) {}
  std::filesystem::path file_;
  int fd_;
};

}  // namespace kolbrix
