#include "video/adf_display.h"

#include <algorithm>
#include <cerrno>
#include <vector>

#include "state/program_end.h"
#include "ui/screen.h"
#include "video/glyphs.h"
#include "video/palette_registers.h"

namespace kolbrix {

namespace {

constexpr std::size_t kHeaderBytes = 1 + 192 + 4096;

// The run-time error numbers the fatal error report names.
constexpr int kFileNotFound = 2;
constexpr int kFileAccessDenied = 5;
constexpr int kDiskReadError = 100;

std::vector<uint8_t> ReadWholeFile(Context& ctx, const std::string& fileName) {
  const auto path = ctx.pc.dos.FindExisting(fileName);
  if (!path) throw FatalError{kFileNotFound, fileName};
  std::vector<uint8_t> bytes;
  if (const int error = ctx.pc.dos.ReadFile(*path, bytes, 0))
    throw FatalError{error == EACCES ? kFileAccessDenied : kFileNotFound, fileName};
  if (ctx.pc.dos.ReadFile(*path, bytes) != 0) throw FatalError{kDiskReadError, fileName};
  return bytes;
}

}  // namespace

void ShowAdfFile(Context& ctx, const std::string& fileName, bool showCursor, bool setPalette,
                 bool setFont) {
  const std::vector<uint8_t> bytes = ReadWholeFile(ctx, fileName);
  if (bytes.size() < kHeaderBytes) throw FatalError{kDiskReadError, {}};
  if (setFont) {
    Font font;
    std::copy_n(bytes.begin() + 193, font.size(), font.begin());
    LoadFontThroughBios(ctx, font);
  }
  if (setPalette) {
    for (int reg = 0; reg < 64; ++reg) {
      const std::size_t at = 1 + std::size_t(reg) * 3;
      WriteDacRegister(ctx, reg, bytes[at], bytes[at + 1], bytes[at + 2]);
    }
    CaptureWorkingPalette(ctx);
  }
  SetCursorShape(ctx, showCursor ? kCursorUnderline : kCursorHidden);
  WaitRetrace(ctx);
  // Text memory ends where segment B800h does; a larger image stops there.
  const std::size_t cellBytes =
      std::min(bytes.size() - kHeaderBytes, std::size_t(Vga::kTextCells) * sizeof(Cell));
  MoveBytes(bytes.data() + kHeaderBytes, ScreenCells(ctx), cellBytes);
}

}  // namespace kolbrix
