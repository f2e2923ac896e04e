#include "editors/editor_files.h"

#include "core/checked_files.h"
#include "core/program_end.h"
#include "files/file_search.h"

namespace kolbrix {

FileToWrite WhereToWrite(const Context& ctx, const std::string& name) {
  const std::string hostName = HostName(name);
  const auto existing = FindAnyCase(ctx, hostName);
  std::error_code error;
  if (existing && !std::filesystem::is_directory(*existing, error)) return {*existing, true};
  return {PathForNewFile(ctx, hostName), false};
}

void WriteWholeFile(const Context& ctx, const std::string& name, std::span<const uint8_t> bytes) {
  WriteFileChecked(WhereToWrite(ctx, name).path, bytes);
}

void ReadWholeFile(const Context& ctx, const std::string& name, std::span<uint8_t> bytes) {
  // The choosers accept a name in any letter case, so it is found the same way.
  const auto path = FindAnyCase(ctx, HostName(name));
  if (!path) throw FatalError{2};
  ReadFileChecked(*path, bytes);
}

}  // namespace kolbrix
