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
    std::unique_ptr<FolderLock> lock;  // nothing when another run holds it, or no file can be made
    long holder = 0;                   // the other run's process id, when it holds the lock
    bool earlierRunDidNotEnd = false;  // a lock file was there with nobody holding it
  };
  static Attempt Take(const std::filesystem::path& file);

  // Closes without removing the file: the next start then knows the page files were left.
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  // The page files are gone: the file goes, then the lock.
  void Release();

 private:
  FolderLock(std::filesystem::path file, int fd) : file_(std::move(file)), fd_(fd) {}
  std::filesystem::path file_;
  int fd_;
};

}  // namespace kolbrix
