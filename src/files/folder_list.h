#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "state/context.h"

namespace kolbrix {

// What the two file choosers list in the current directory and how Enter goes from folder to
// folder, so that the picture browser and the palette and font pickers walk folders alike.

struct ListEntry {
  std::string text;  // as listed
  std::string name;  // what moving onto it puts into the name field
  bool file = false;
};

struct FolderListing {
  std::string_view mask = "*.*";
  bool sorted = true;
  bool withHidden = false;  // hidden files as well
  int folderLimit = 1000;   // folders are taken while fewer than this are listed
  int fileLimit = 1000;     // files are taken while the next entry number is below this
};

// ".." (unless the directory is the root), the folders, the matching files (never the page
// files), then the places to go in place of drives: the root and the home directory. Sorted,
// folders and files each go by name as people read it (see SortByName); otherwise they keep
// the directory order.
std::vector<ListEntry> ListFolder(const Context& ctx, const FolderListing& how);

// The entry of the first file, or 1 when the list holds none.
int FirstFileEntry(const std::vector<ListEntry>& entries);

// Enter on a typed or listed name: a folder (an empty name is the current one) is entered, a
// file is found, anything else is neither. A folder that cannot be entered leaves the current
// directory as it was.
enum class Opened { kFolder, kFolderRefused, kFile, kNothing };
Opened OpenNamed(Context& ctx, const std::string& name, std::filesystem::path& file);

// The current directory in `width` columns; a longer path shows its end, where the
// directory's own name is.
std::string FolderLine(const Context& ctx, std::size_t width);

}  // namespace kolbrix
