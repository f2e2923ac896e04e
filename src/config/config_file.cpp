#include "config/config_file.h"

#include <cstring>
#include <span>
#include <vector>

#include "state/checked_files.h"
#include "state/program_end.h"

namespace kolbrix {

namespace {

// The file as it is on disk when its name differs only in letter case, as DOS would find it.
std::filesystem::path ConfigPath(const Context& ctx) {
  if (auto existing = ctx.pc.dos.FindExisting(kConfigFileName)) return *existing;
  return ctx.pc.dos.Resolve(kConfigFileName);
}

void WriteRecord(const Context& ctx, const std::filesystem::path& path,
                 const ConfigRecord& record) {
  const auto bytes = record.Bytes();
  WriteFileChecked(ctx.pc.dos, path, std::span(bytes));
}

}  // namespace

std::string LoadConfig(Context& ctx) {
  const std::filesystem::path path = ConfigPath(ctx);
  if (!ctx.pc.dos.FileExists(kConfigFileName)) {
    ctx.config = ConfigRecord{};
    WriteRecord(ctx, path, ctx.config);
  }
  std::array<uint8_t, 12> bytes{};
  if (ReadFileInto(ctx.pc.dos, path, std::span(bytes)) != 100) {
    ReadFileChecked(ctx.pc.dos, path, std::span(bytes));
    ctx.config = ConfigRecord::FromBytes(bytes);
    return {};
  }
  // A damaged record would stop every start: its bytes are kept aside for the user and the
  // defaults take its place.
  std::vector<uint8_t> damaged;
  ctx.pc.dos.ReadFile(path, damaged);
  const std::filesystem::path aside = path.string() + ".BAD";
  if (const int error = ctx.pc.dos.ReplaceFile(aside, damaged))
    throw FatalError{RunTimeErrorFor(error, 101), aside.filename().string()};
  ctx.config = ConfigRecord{};
  WriteRecord(ctx, path, ctx.config);
  // Short enough for the start's line to show it whole, with the key to press.
  return "damaged, kept as " + aside.filename().string() + "; defaults used";
}

std::string SaveConfig(Context& ctx) {
  const auto bytes = ctx.config.Bytes();
  if (const int error = ctx.pc.dos.WriteFile(ConfigPath(ctx), std::span(bytes)))
    return std::string("cannot write ") + kConfigFileName + ": " + std::strerror(error);
  return {};
}

}  // namespace kolbrix
