#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "page/page_buffer.h"
#include "page/palette_font.h"
#include "pc/dos.h"

namespace kolbrix {

// Where a recovery file may go, best first: the current folder, then the user's state folder
// ($XDG_STATE_HOME/kolbrix, else ~/.local/state/kolbrix), then $TMPDIR (else /tmp). The later
// ones serve when the current folder cannot be written (read-only, or deleted under the editor).
std::vector<std::filesystem::path> RecoveryFolders(const Dos& dos);

// A recovery file holds the page with its colours and font: as ADF, whose rows are 80 cells,
// for a page 80 columns wide (of any length), else as XBin, which gives its width.
const char* RecoveryExtension(const PageBuffer& page);  // ".ADF" or ".XB"
std::vector<uint8_t> EncodeRecovery(const PageBuffer& page, const Palette& palette, const Font& font);

// The names tried for page k's recovery file, the first one free is used.
std::string RecoveryFileName(int page, int attempt, const char* extension = ".ADF");
// The first of them that no file in the folder has, however many there are. Safe from any
// thread, for an absolute folder.
std::filesystem::path FreeRecoveryPath(const Dos& dos, const std::filesystem::path& folder,
                                       int page, const char* extension = ".ADF");
// The page a recovery file's name tells (any letter case, .ADF or .XB), or 0 for any other name.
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
                               const std::filesystem::path& reuse = {},
                               const char* extension = ".ADF");

}  // namespace kolbrix
