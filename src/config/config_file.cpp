#include "config/config_file.h"

#include <span>

#include "core/checked_files.h"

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

void LoadConfig(Context& ctx) {
  const std::filesystem::path path = ConfigPath(ctx);
  if (!ctx.pc.dos.FileExists(kConfigFileName)) {
    ctx.config = ConfigRecord{};
    WriteRecord(ctx, path, ctx.config);
  }
  std::array<uint8_t, 12> bytes{};
  ReadFileChecked(ctx.pc.dos, path, std::span(bytes));
  ctx.config = ConfigRecord::FromBytes(bytes);
}

void SaveConfig(Context& ctx) { WriteRecord(ctx, ConfigPath(ctx), ctx.config); }

}  // namespace kolbrix
