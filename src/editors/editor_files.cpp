#include "editors/editor_files.h"

#include "core/checked_files.h"
#include "core/program_end.h"
#include "files/file_search.h"

namespace kolbrix {

FileToWrite WhereToWrite(const Context& ctx, const std::string& name) {
  const std::string hostName = HostName(name);
  const auto existing = ctx.pc.dos.FindExisting(hostName);
  if (existing && !ctx.pc.dos.IsDirectory(*existing)) return {*existing, true};
  return {ctx.pc.dos.PathForNewFile(hostName), false};
}

void WriteWholeFile(const Context& ctx, const std::string& name, std::span<const uint8_t> bytes) {
  WriteFileChecked(ctx.pc.dos, WhereToWrite(ctx, name).path, bytes);
}

void ReadWholeFile(const Context& ctx, const std::string& name, std::span<uint8_t> bytes) {
  // The choosers accept a name in any letter case, so it is found the same way.
  const auto path = ctx.pc.dos.FindExisting(HostName(name));
  if (!path) throw FatalError{2};
  ReadFileChecked(ctx.pc.dos, *path, bytes);
}

}  // namespace kolbrix
