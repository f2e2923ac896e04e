/*
 * Moves whole files through Dos and turns a failed call's errno into a run-time error number. The
 * write and ReadFileChecked throw that number as FatalError with the bare file name. ReadFileInto
 * returns it instead, and ReadFileChecked is built on it.
 */
#include "state/checked_files.h"

#include <algorithm>
#include <cerrno>
#include <vector>

#include "state/program_end.h"

namespace kolbrix {

namespace {

[[noreturn]] void Fail(const std::filesystem::path& path, int error, int fallback) {
  throw FatalError{RunTimeErrorFor(error, fallback), path.filename().string()};
}

}  // namespace

// An errno without a case takes the caller's fallback: EIO gives 100 from a read, 101 from a
// write.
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

void WriteFileChecked(const Dos& dos, const std::filesystem::path& path,
                      std::span<const uint8_t> bytes) {
  // Creating fails with ENOENT only when the directory itself is gone.
  if (const int error = dos.WriteFile(path, bytes)) Fail(path, error == ENOENT ? ENOTDIR : error, 101);
}

int ReadFileInto(const Dos& dos, const std::filesystem::path& path, std::span<uint8_t> bytes) {
  // Filled first, so a failed or short read leaves the caller's bytes untouched.
  std::vector<uint8_t> read;
  if (const int error = dos.ReadFile(path, read, bytes.size()))
    return RunTimeErrorFor(error, 100);
  if (read.size() < bytes.size()) return 100;  // the file ends before the record does
  // Copies all of read, so it relies on ReadFile keeping to the limit passed.
  std::copy(read.begin(), read.end(), bytes.begin());
  return 0;
}

void ReadFileChecked(const Dos& dos, const std::filesystem::path& path, std::span<uint8_t> bytes) {
  // Already a run-time number, so not passed to Fail, which would map it again as an errno.
  if (const int error = ReadFileInto(dos, path, bytes))
    throw FatalError{error, path.filename().string()};
}

}  // namespace kolbrix
