#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "state/context.h"

namespace kolbrix {

// The directory searches of the two file choosers, over the current directory of the virtual
// DOS. Names are compared without regard to case, as DOS does.

// "*" stands for any run of characters and "?" for any one. When the mask has a dot, the parts
// after the last dot of mask and name are matched on their own, so "*.*" also takes a name
// without an extension and "*.ANS" takes "old.pic.ans".
bool MatchesMask(std::string_view name, std::string_view mask);

// KOLBRIX.PG1 .. .PG9 and any other name ending in .PG1 .. .PG9: the editor's own page files.
bool IsPageFileName(std::string_view name);

// Whether the mask holds a wildcard.
bool IsPattern(std::string_view name);

// The subdirectories, in directory order; ".." first unless the directory is the root. Hidden
// directories are not taken, as a DOS search with the directory attribute alone does not.
std::vector<std::string> FindDirectories(const Context& ctx);

// The files matching the mask, in directory order; hidden ones only when asked for.
std::vector<std::string> FindFiles(const Context& ctx, std::string_view mask, bool withHidden);

// Orders the names from `from` on as people read a list: by name with letter case ignored, and
// names that differ only in case upper case first ("A.ANS" before "a.ans"), so the order
// never depends on the directory's.
void SortByName(std::vector<std::string>& names, std::size_t from = 0);

// A name as typed on DOS, for this file system: "\" separates directories.
std::string HostName(std::string name);

// A typed file name, kept in the letter case typed, with the extension added when it has none:
// in lower case when the name has small letters and no capitals ("pic" gives "pic.ans"), else
// as given.
std::string NameWithExtension(std::string name, std::string_view extension);

}  // namespace kolbrix
