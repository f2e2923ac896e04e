#pragma once
#include <cstddef>
#include <string>

#include "page/page_file.h"
#include "state/context.h"

namespace kolbrix {

// The page files' layout is page_file.h's.
inline constexpr int kPageCount = 9;

// "KOLBRIX.PG1" .. "KOLBRIX.PG9".
std::string PageFileName(int page);
// The lock that tells whose page files they are (folder_lock.h).
extern const char kFolderLockName[];
// A file the editor keeps for itself in its folder, by its name (any letter case, no folder):
// the page files, the lock, the shell's copy of the page, a recovery file's temporary name.
// The file choosers neither list nor erase them: another run could then take the folder.
bool IsProgramFileName(const std::string& name);

// Why one of the editor's own files cannot be used: "KOLBRIX.PG1 is a symbolic link, which the
// editor never follows", for the errors of Dos::WriteOwnFile, or the system's reason.
std::string OwnFileRefusal(const std::string& name, int error);

// `page` to the named file in the current directory, in page_file.h's form for its size, written
// over (never through a link, see Dos::WriteOwnFile).
void WritePageRecords(const Context& ctx, const std::string& fileName, const PageBuffer& page);
// The same without ending the program: 0 or the errno. `fresh` makes the file anew.
int TryWritePageRecords(const Context& ctx, const std::string& fileName, const PageBuffer& page,
                        bool fresh);
// The named file into `page`, which takes the file's size; a page of the same size keeps its
// margin row. On a failure the page is left as it was (the file is read in full before anything
// is copied).
void ReadPageRecords(const Context& ctx, const std::string& fileName, PageBuffer& page);
// The same without ending the program; false (and the page untouched) when it fails.
bool TryReadPageRecords(const Context& ctx, const std::string& fileName, PageBuffer& page);

// At start-up, before the page files are made: why one of their names (or the shell's copy's)
// holds something that is not one of them (a link, a folder, a pipe); empty when none does.
std::string PageFilesRefusal(const Context& ctx);
// At start-up, after the page was cleared: the buffer to all nine page files, each made anew.
void CreatePageFiles(Context& ctx);
// The buffer to the page's file without ending the program: 0, or the errno.
int TryWritePage(Context& ctx, int page);
void ReadPage(Context& ctx, int page);
// At quit: the page files go, and with them the folder's lock.
void ErasePageFiles(Context& ctx);

}  // namespace kolbrix
