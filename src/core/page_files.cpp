#include "core/page_files.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <span>
#include <vector>

#include "core/shell.h"
#include "disk/replacing_file.h"
#include "state/checked_files.h"
#include "state/program_end.h"

namespace kolbrix {

std::string PageFileName(int page) { return "KOLBRIX.PG" + std::to_string(page); }

const char kFolderLockName[] = "KOLBRIX.LCK";

bool IsProgramFileName(const std::string& name) {
  if (SameNameIgnoringCase(name, kFolderLockName) || SameNameIgnoringCase(name, kShellPageFile))
    return true;
  for (int page = 1; page <= kPageCount; ++page)
    if (SameNameIgnoringCase(name, PageFileName(page))) return true;
  // TemporaryPathFor's names for the recovery files in this folder.
  const std::string start = ".KOLBRIX-RECOVER-", end = ".part";
  return name.size() > start.size() + end.size() &&
         SameNameIgnoringCase(name.substr(0, start.size()), start) &&
         SameNameIgnoringCase(name.substr(name.size() - end.size()), end);
}

std::string OwnFileRefusal(const std::string& name, int error) {
  switch (error) {
    case ELOOP: return name + " is a symbolic link, which the editor never follows";
    case EISDIR: return name + " is a folder";
    case kNotAFileError: return name + " is not a file (a pipe or a device)";
    case EMLINK: return name + " has other names (hard links)";
    default: return name + " cannot be opened (" + std::strerror(error) + ")";
  }
}

void WritePageRecords(const Context& ctx, const std::string& fileName, const PageBuffer& page) {
  if (const int error = TryWritePageRecords(ctx, fileName, page, false))
    throw FatalError{RunTimeErrorFor(error == ENOENT ? ENOTDIR : error, 101), fileName};
}

int TryWritePageRecords(const Context& ctx, const std::string& fileName, const PageBuffer& page,
                        bool fresh) {
  std::vector<uint8_t> made;
  return ctx.pc.dos.WriteOwnFile(fileName, PageFileBytes(page, made), fresh);
}

namespace {
int ReadInto(const Context& ctx, const std::string& fileName, PageBuffer& page) {
  std::vector<uint8_t> bytes;
  // One byte past the largest page's file: a longer file is none of the editor's.
  if (const int error = ctx.pc.dos.ReadOwnFile(fileName, bytes, kMaxPageFileBytes + 1))
    return RunTimeErrorFor(error, 100);
  // A file that ends before the last record is a disk read error, as DOS would say.
  return DecodePageFile(bytes, page) ? 0 : 100;
}
}  // namespace

void ReadPageRecords(const Context& ctx, const std::string& fileName, PageBuffer& page) {
  if (const int error = ReadInto(ctx, fileName, page)) throw FatalError{error, fileName};
}

bool TryReadPageRecords(const Context& ctx, const std::string& fileName, PageBuffer& page) {
  return ReadInto(ctx, fileName, page) == 0;
}

std::string PageFilesRefusal(const Context& ctx) {
  for (int page = 0; page <= kPageCount; ++page) {
    const std::string name = page == 0 ? std::string(kShellPageFile) : PageFileName(page);
    if (const int error = ctx.pc.dos.OwnFileProblem(name)) return OwnFileRefusal(name, error);
  }
  return {};
}

void CreatePageFiles(Context& ctx) {
  for (int page = 1; page <= kPageCount; ++page) {
    if (const int error = TryWritePageRecords(ctx, PageFileName(page), *ctx.page, true))
      throw FatalError{RunTimeErrorFor(error == ENOENT ? ENOTDIR : error, 101), PageFileName(page)};
  }
  ctx.pageFilesCreated = true;
}

int TryWritePage(Context& ctx, int page) {
  return TryWritePageRecords(ctx, PageFileName(page), *ctx.page, false);
}

void ReadPage(Context& ctx, int page) { ReadPageRecords(ctx, PageFileName(page), *ctx.page); }

void ErasePageFiles(Context& ctx) {
  for (int page = 1; page <= kPageCount; ++page) ctx.pc.dos.Erase(PageFileName(page));
  ctx.pageFilesCreated = false;
  if (ctx.folderLock) ctx.folderLock->Release();
}

}  // namespace kolbrix
