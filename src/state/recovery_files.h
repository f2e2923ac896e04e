#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "pc/dos.h"

namespace kolbrix {

// Where a recovery file may go, best first: the current folder, then the user's state folder
// ($XDG_STATE_HOME/kolbrix, else ~/.local/state/kolbrix), then $TMPDIR (else /tmp). The later
// ones serve when the current folder cannot be written (read-only, or deleted under the editor).
std::vector<std::filesystem::path> RecoveryFolders(const Dos& dos);

// The names tried for page k's recovery file, the first one free is used.
std::string RecoveryFileName(int page, int attempt);
// The first of them that no file in the folder has, however many there are. Safe from any
// thread, for an absolute folder.
std::filesystem::path FreeRecoveryPath(const Dos& dos, const std::filesystem::path& folder,
                                       int page);
// The page a recovery file's name tells (any letter case), or 0 for any other name.
int RecoveryFilePage(const std::string& name);

// A recovery file of the current folder, as the start lists them.
struct RecoveryFileInfo {
  std::filesystem::path file;
  int page = 0;
  int64_t modified = 0;  // seconds since 1970
  std::uintmax_t size = 0;
};
// Every recovery file in the current folder, newest first: plain files only, never a link.
std::vector<RecoveryFileInfo> ListRecoveryFiles(const Dos& dos);

// Where a file is written before it takes its name: beside it, hidden.
std::filesystem::path TemporaryPathFor(const std::filesystem::path& file);

// A page's recovery file: `reuse` first when given (this run's own file of that page), then a
// free name in each of the folders (RecoveryFolders; the first, the current folder, is never
// made again when it was deleted). The file written, or empty with the last error. Safe from
// any thread, for absolute folders.
struct SavedRecovery {
  std::filesystem::path file;
  std::string error;
};
SavedRecovery SaveRecoveryFile(const Dos& dos, const std::vector<std::filesystem::path>& folders,
                               int page, std::span<const uint8_t> bytes,
                               const std::filesystem::path& reuse = {});

}  // namespace kolbrix
