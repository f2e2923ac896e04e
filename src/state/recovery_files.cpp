#include "state/recovery_files.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "disk/replacing_file.h"
#include "formats/adf.h"
#include "formats/xbin.h"

namespace kolbrix {

namespace fs = std::filesystem;

namespace {

int TryWrite(const fs::path& file, std::span<const uint8_t> bytes, bool replace) {
  return WriteDurably(file.c_str(), TemporaryPathFor(file).c_str(), bytes.data(), bytes.size(),
                      replace);
}

// Another run may take a free name between the look and the write (the state and temporary
// folders are shared): the next one is taken then.
constexpr int kNameTries = 100;

}  // namespace

std::vector<fs::path> RecoveryFolders(const Dos& dos) {
  std::vector<fs::path> folders{dos.CurrentDirectory()};
  const std::string state = dos.Environment("XDG_STATE_HOME").value_or("");
  const std::string home = dos.Environment("HOME").value_or("");
  if (!state.empty() && fs::path(state).is_absolute())
    folders.push_back(fs::path(state) / "kolbrix");
  else if (!home.empty())
    folders.push_back(fs::path(home) / ".local" / "state" / "kolbrix");
  const std::string temporary = dos.Environment("TMPDIR").value_or("");
  folders.push_back(temporary.empty() ? fs::path("/tmp") : fs::path(temporary));
  return folders;
}

const char* RecoveryExtension(const PageBuffer& page) {
  return page.Width() == kPageColumns ? ".ADF" : ".XB";
}

std::vector<uint8_t> EncodeRecovery(const PageBuffer& page, const Palette& palette, const Font& font) {
  if (page.Width() == kPageColumns) return EncodeAdf(page, palette, font);
  ByteVector bytes;
  (void)EncodeXbin(page, palette, font, bytes);  // a page's rows always fit its header
  return bytes;
}

std::string RecoveryFileName(int page, int attempt, const char* extension) {
  std::string name = "KOLBRIX-RECOVER-" + std::to_string(page);
  if (attempt > 1) name += "-" + std::to_string(attempt);
  return name + extension;
}

fs::path FreeRecoveryPath(const Dos& dos, const fs::path& folder, int page, const char* extension) {
  for (int attempt = 1;; ++attempt) {
    const fs::path file = folder / RecoveryFileName(page, attempt, extension);
    if (!dos.Exists(file)) return file;
  }
}

int RecoveryFilePage(const std::string& name) {
  const std::string start = "KOLBRIX-RECOVER-";
  const auto endsWith = [&](const std::string& end) {
    return name.size() >= start.size() + 1 + end.size() &&
           SameNameIgnoringCase(name.substr(name.size() - end.size()), end);
  };
  const std::string end = endsWith(".ADF") ? ".ADF" : ".XB";
  if (!endsWith(end) || !SameNameIgnoringCase(name.substr(0, start.size()), start)) return 0;
  const std::string middle = name.substr(start.size(), name.size() - start.size() - end.size());
  const int page = middle[0] - '0';
  if (page < 1 || page > 9) return 0;
  if (middle.size() == 1) return page;
  // "-<n>" after the page: a later attempt's name, n from 2.
  if (middle[1] != '-' || middle.size() < 3 || middle[2] == '0') return 0;
  for (std::size_t i = 2; i < middle.size(); ++i)
    if (middle[i] < '0' || middle[i] > '9') return 0;
  return page;
}

std::vector<RecoveryFileInfo> ListRecoveryFiles(const Dos& dos) {
  std::vector<RecoveryFileInfo> files;
  for (const DirectoryEntry& entry : dos.List()) {
    if (entry.link || (entry.attributes & (kAttrDirectory | kAttrVolume))) continue;
    const int page = RecoveryFilePage(entry.name);
    if (page == 0 || !dos.IsRegularFile(entry.name)) continue;
    files.push_back({dos.Resolve(entry.name), page, entry.modified, entry.size});
  }
  std::sort(files.begin(), files.end(), [](const RecoveryFileInfo& a, const RecoveryFileInfo& b) {
    return a.modified != b.modified ? a.modified > b.modified : a.file < b.file;
  });
  return files;
}

fs::path TemporaryPathFor(const fs::path& file) {
  return file.parent_path() / ("." + file.filename().string() + ".part");
}

SavedRecovery SaveRecoveryFile(const Dos& dos, const std::vector<fs::path>& folders, int page,
                               std::span<const uint8_t> bytes, const fs::path& reuse,
                               const char* extension) {
  SavedRecovery saved;
  int error = 0;
  fs::path tried;  // the file of the last failure
  if (!reuse.empty()) {
    tried = reuse;
    error = TryWrite(reuse, bytes, true);
    if (error == 0) {
      saved.file = reuse;
      return saved;
    }
  }
  for (const fs::path& folder : folders) {
    // The state folder may not be there yet; a current folder that was deleted stays deleted.
    // A folder that cannot be made is tried all the same: the write says why it failed.
    if (folder != folders.front()) dos.MakeDirectories(folder);
    for (int tries = 0; tries < kNameTries; ++tries) {
      const fs::path file = FreeRecoveryPath(dos, folder, page, extension);
      tried = file;
      error = TryWrite(file, bytes, false);
      if (error == 0) {
        saved.file = file;
        return saved;
      }
      if (error != EEXIST) break;
    }
  }
  saved.error = std::strerror(error);
  // Something planted at the temporary name (a link, in a folder others write in) that could not
  // be taken away is named: it is why the page was not saved there.
  const fs::path temporary = TemporaryPathFor(tried);
  if (!tried.empty() && dos.OwnFileProblem(temporary) == ELOOP)
    saved.error = temporary.string() + " is a symbolic link, which the editor never follows";
  return saved;
}

}  // namespace kolbrix
