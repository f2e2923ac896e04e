#include "files/folder_list.h"

#include "core/page_files.h"
#include "files/file_search.h"
#include "ui/text_format.h"

namespace kolbrix {

namespace fs = std::filesystem;

namespace {

// Glyphs that both the browser's font and a terminal show as what they are: the root's own
// name, and the house (0x7F) for home.
constexpr char kRootEntry[] = "/ Root";
constexpr char kHomeEntry[] = "\x7F Home";

}  // namespace

std::vector<ListEntry> ListFolder(const Context& ctx, const FolderListing& how) {
  std::vector<ListEntry> entries;
  std::vector<std::string> folders = FindDirectories(ctx);
  const bool withParent = !folders.empty() && folders.front() == "..";
  if (how.sorted) SortByName(folders, withParent ? 1 : 0);
  for (std::string& name : folders) {
    if (int(entries.size()) >= how.folderLimit) break;
    entries.push_back({name, name});
  }
  std::vector<std::string> files;
  for (std::string& name : FindFiles(ctx, how.mask, how.withHidden)) {
    if (int(entries.size() + files.size()) + 1 >= how.fileLimit) break;
    if (!IsPageFileName(name) && !IsProgramFileName(name)) files.push_back(std::move(name));
  }
  if (how.sorted) SortByName(files);
  for (std::string& name : files) entries.push_back({name, name, true});
  entries.push_back({kRootEntry, "/"});
  const auto home = ctx.pc.dos.Environment("HOME");
  if (home && !home->empty() && fs::path(*home) != "/" && ctx.pc.dos.IsDirectory(*home))
    entries.push_back({kHomeEntry, *home});
  return entries;
}

int FirstFileEntry(const std::vector<ListEntry>& entries) {
  for (std::size_t i = 0; i < entries.size(); ++i)
    if (entries[i].file) return int(i) + 1;
  return 1;
}

Opened OpenNamed(Context& ctx, const std::string& name, fs::path& file) {
  Dos& dos = ctx.pc.dos;
  const auto found = dos.FindExisting(name.empty() ? "." : HostName(name));
  if (!found) return Opened::kNothing;
  if (!dos.IsDirectory(*found)) {
    file = *found;
    return Opened::kFile;
  }
  const fs::path back = dos.CurrentDirectory();
  if (dos.ChangeDirectory(*found)) return Opened::kFolder;
  dos.ChangeDirectory(back);
  return Opened::kFolderRefused;
}

std::string FolderLine(const Context& ctx, std::size_t width) {
  const std::string path = ctx.pc.dos.CurrentDirectory().string();
  if (path.size() <= width) return PadRight(path, width);
  return "..." + path.substr(path.size() - (width - 3));
}

}  // namespace kolbrix
