#include "ui/failure_line.h"

#include "ui/console.h"
#include "ui/keys.h"
#include "ui/pipe_text.h"
#include "ui/screen.h"

namespace kolbrix {

void ShowFailureLine(Context& ctx, int row, const std::string& what, std::string reason,
                     const std::string& path, const std::string& shownName) {
  if (!path.empty()) {
    // Search on after each replacement: the shown name may hold the path itself (a full path
    // was typed).
    for (std::size_t at = reason.find(path); at != std::string::npos;
         at = reason.find(path, at + shownName.size()))
      reason.replace(at, path.size(), shownName);
  }
  const std::string prefix = what + ": ";
  const std::size_t room = std::size_t(ctx.pc.vga.columns) - 1;
  std::string shown = prefix + reason + " - press a key";
  if (shown.size() > room) {
    shown = prefix + reason;
    if (shown.size() > room) shown = shown.substr(0, room - 3) + "...";
  }
  // The reason is the file system's text: written as it is, so no bar in a name acts as a
  // colour code and no control character moves the cursor.
  std::string visible = shown.substr(prefix.size());
  for (char& c : visible)
    if (static_cast<unsigned char>(c) < 32) c = '?';
  SetTextAttribute(ctx, 0x07);
  ClearLine(ctx, row);
  SetCursorShape(ctx, kCursorHidden);
  WritePipe(ctx, "|12" + what + "|08: |07");
  ConsoleWrite(ctx, visible);
  SetTextAttribute(ctx, 0x07);
  Beep(ctx, 1000, 100);
  FlushKeys(ctx);
  uint8_t character, scan;
  ReadKeyPair(ctx, character, scan);
  FlushKeys(ctx);
  ClearLine(ctx, row);
}

}  // namespace kolbrix
