#include "editors/editor_files.h"

#include <algorithm>
#include <cerrno>
#include <vector>

#include "files/file_search.h"
#include "files/picture_files.h"

namespace kolbrix {

FileToWrite WhereToWrite(const Context& ctx, const std::string& name) {
  const std::string hostName = HostName(name);
  const auto existing = ctx.pc.dos.FindExisting(hostName);
  if (existing && !ctx.pc.dos.IsDirectory(*existing)) return {*existing, true};
  return {ctx.pc.dos.PathForNewFile(hostName), false};
}

std::string WriteWholeFile(const Context& ctx, const std::string& name,
                           std::span<const uint8_t> bytes) {
  if (const int error = ctx.pc.dos.ReplaceFile(WhereToWrite(ctx, name).path, bytes))
    return "cannot write " + name + ": " + FailureReason(error);
  return {};
}

std::string ReadWholeFile(const Context& ctx, const std::string& name, std::span<uint8_t> bytes) {
  // The choosers accept a name in any letter case, so it is found the same way.
  const auto path = ctx.pc.dos.FindExisting(HostName(name));
  if (!path) return "cannot open " + name + ": " + FailureReason(ENOENT);
  std::vector<uint8_t> read;
  if (const int error = ctx.pc.dos.ReadFile(*path, read, bytes.size()))
    return "cannot read " + name + ": " + FailureReason(error);
  if (read.size() < bytes.size())
    return name + " is damaged: " + std::to_string(read.size()) + " of " +
           std::to_string(bytes.size()) + " bytes";
  std::copy(read.begin(), read.end(), bytes.begin());
  return {};
}

}  // namespace kolbrix
