#include "core/page_files.h"

#include <algorithm>
#include <memory>
#include <span>

#include "core/shell.h"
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

void WritePageRecords(const Context& ctx, const std::string& fileName, const PageBuffer& page) {
  WriteFileChecked(ctx.pc.dos, fileName, std::span(page.Bytes(), kPageFileBytes));
}

namespace {
int ReadInto(const Context& ctx, const std::string& fileName, PageBuffer& page) {
  auto bytes = std::make_unique<std::array<uint8_t, kPageFileBytes>>();
  const int error = ReadFileInto(ctx.pc.dos, fileName, std::span(*bytes));
  if (error == 0) std::copy(bytes->begin(), bytes->end(), page.Bytes());
  return error;
}
}  // namespace

void ReadPageRecords(const Context& ctx, const std::string& fileName, PageBuffer& page) {
  if (const int error = ReadInto(ctx, fileName, page)) throw FatalError{error, fileName};
}

bool TryReadPageRecords(const Context& ctx, const std::string& fileName, PageBuffer& page) {
  return ReadInto(ctx, fileName, page) == 0;
}

void CreatePageFiles(Context& ctx) {
  for (int page = 1; page <= kPageCount; ++page)
    WritePageRecords(ctx, PageFileName(page), *ctx.page);
  ctx.pageFilesCreated = true;
}

void WritePage(Context& ctx, int page) { WritePageRecords(ctx, PageFileName(page), *ctx.page); }

int TryWritePage(Context& ctx, int page) {
  return ctx.pc.dos.WriteFile(PageFileName(page), std::span(ctx.page->Bytes(), kPageFileBytes));
}

void ReadPage(Context& ctx, int page) { ReadPageRecords(ctx, PageFileName(page), *ctx.page); }

void ErasePageFiles(Context& ctx) {
  for (int page = 1; page <= kPageCount; ++page) ctx.pc.dos.Erase(PageFileName(page));
  ctx.pageFilesCreated = false;
  if (ctx.folderLock) ctx.folderLock->Release();
}

}  // namespace kolbrix
