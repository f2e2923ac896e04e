#include "ui/menu_entries.h"

#include "ui/keys.h"
#include "ui/pipe_text.h"

namespace kolbrix {

std::string MenuEntryAt(std::string_view pipeText, int firstColumn, int column) {
  const std::string shown = PipeShownText(pipeText);
  const int at = column - firstColumn;
  if (at < 0 || at >= int(shown.size())) return {};
  const std::size_t open = shown.rfind('[', std::size_t(at));
  if (open == std::string::npos) return {};
  const std::size_t close = shown.find(']', open);
  const std::size_t next = shown.find('[', open + 1);
  const std::size_t last = shown.find_last_not_of(' ', next == std::string::npos ? next : next - 1);
  if (close == std::string::npos || close > last || std::size_t(at) > last) return {};
  return shown.substr(open + 1, close - open - 1);
}

std::string WaitKeyOrMenuClick(Clicks& clicks, std::initializer_list<MenuLine> lines) {
  while (const auto click = clicks.WaitKeyOrClick()) {
    for (const MenuLine& line : lines) {
      if (click->row != line.row) continue;
      std::string entry = MenuEntryAt(line.pipeText, line.column, click->column);
      if (entry.empty()) continue;
      clicks.WaitReleased();
      return entry;
    }
  }
  return {};
}

uint8_t ReadMenuCharacter(Context& ctx, Clicks& clicks, std::initializer_list<MenuLine> lines) {
  const std::string entry = WaitKeyOrMenuClick(clicks, lines);
  if (!entry.empty()) return uint8_t(entry[0]);
  uint8_t character, scan;
  ReadKeyPair(ctx, character, scan);
  return character;
}

KeyCode ReadMenuKeyCode(Context& ctx, Clicks& clicks, std::initializer_list<MenuLine> lines) {
  const std::string entry = WaitKeyOrMenuClick(clicks, lines);
  return entry.empty() ? ReadKeyCode(ctx) : KeyCode(uint8_t(entry[0]));
}

}  // namespace kolbrix
