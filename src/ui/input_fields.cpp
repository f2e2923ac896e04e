#include "ui/input_fields.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "pc/scan_codes.h"
#include "text/upper_case.h"
#include "ui/clicks.h"
#include "ui/console.h"
#include "ui/keys.h"
#include "ui/screen.h"
#include "ui/text_format.h"

namespace kolbrix {

namespace {

void WriteBlanks(Context& ctx, int count) { ConsoleWrite(ctx, std::string(std::size_t(count), ' ')); }

// The line a field edits: the cursor moves within the text, characters go in at it. Extended
// keys edit and never type; what a character becomes, if anything, is the filter's say. The text
// at Enter, none at Esc.
// A letter the field does not take (code page 437's own, beyond ASCII): said on the screen's
// last row until the next key, and the row given back as it was.
class RefusedLetterNote {
 public:
  explicit RefusedLetterNote(Context& ctx) : ctx_(ctx) {}
  void Show(uint8_t letter) {
    const int columns = ctx_.pc.vga.columns, row = ctx_.pc.vga.rows;
    Cell* cells = ScreenCells(ctx_) + std::ptrdiff_t(row - 1) * columns;
    saved_.assign(cells, cells + columns);
    const std::string note = std::string(1, char(letter)) + " cannot be typed here (ASCII only)";
    WriteAt(ctx_, 1, row, PadRight(note, std::size_t(columns)), 15, 4);
    Beep(ctx_, 1000, 100);
  }
  void Hide() {
    if (saved_.empty()) return;
    const int columns = ctx_.pc.vga.columns, row = ctx_.pc.vga.rows;
    std::copy(saved_.begin(), saved_.end(), ScreenCells(ctx_) + std::ptrdiff_t(row - 1) * columns);
    saved_.clear();
  }

 private:
  Context& ctx_;
  std::vector<Cell> saved_;
};

// A hidden line shows nothing of the text, not even its length: the cursor stays at its start.
enum class Echo { kShown, kHidden };

template <typename Filter>
std::optional<std::string> EditLine(Context& ctx, int maximumLength, Filter filter,
                                    const std::string& initial = {},
                                    bool sayRefusedLetters = false, Echo echo = Echo::kShown) {
  const int x0 = CursorColumn(ctx), y = CursorRow(ctx);
  std::string text = initial.substr(0, std::size_t(std::max(maximumLength, 0)));
  std::size_t cursor = text.size();
  RefusedLetterNote note(ctx);
  const bool shown = echo == Echo::kShown;
  for (;;) {
    FlushKeys(ctx);
    GotoCell(ctx, x0, y);
    ConsoleWrite(ctx, PadRight(shown ? text : std::string(), std::size_t(maximumLength)));
    GotoCell(ctx, x0 + (shown ? int(cursor) : 0), y);
    const KeyCode code = ReadKeyCode(ctx);
    note.Hide();
    if (code == kEnter) return text;
    if (code == kEscape) return std::nullopt;
    switch (code) {
      case kBackspace:
        if (cursor > 0) text.erase(--cursor, 1);
        break;
      case ExtendedKey(kScanDel):
        if (cursor < text.size()) text.erase(cursor, 1);
        break;
      case ExtendedKey(kScanLeft):
        if (cursor > 0) --cursor;
        break;
      case ExtendedKey(kScanRight):
        if (cursor < text.size()) ++cursor;
        break;
      case ExtendedKey(kScanHome): cursor = 0; break;
      case ExtendedKey(kScanEnd): cursor = text.size(); break;
      default:
        if (IsExtendedKey(code) || int(text.size()) >= maximumLength) break;
        if (const std::optional<char> c = filter(uint8_t(code), text, cursor)) {
          text.insert(cursor, 1, *c);
          ++cursor;
        } else if (sayRefusedLetters && code >= 0x80) {
          note.Show(uint8_t(code));
        }
    }
  }
}

}  // namespace

std::optional<std::string> NumberInput(Context& ctx, int maximumLength, bool zeroAllowed) {
  SetCursorShape(ctx, kCursorUnderline);
  const int x0 = CursorColumn(ctx), y = CursorRow(ctx);
  const uint8_t lowest = zeroAllowed ? '0' : '1';
  const std::optional<std::string> text =
      EditLine(ctx, maximumLength, [&](uint8_t c, const std::string&, std::size_t) {
        return c >= lowest && c <= '9' ? std::optional<char>(char(c)) : std::nullopt;
      });
  GotoCell(ctx, x0, y);
  WriteBlanks(ctx, maximumLength);
  if (text) {
    GotoCell(ctx, x0, y);
    ConsoleWrite(ctx, *text);
  }
  return text;
}

std::optional<std::string> TextInput(Context& ctx, int maximumLength, bool capitaliseWords,
                                     bool upperCase, const std::string& initial) {
  const uint8_t savedAttribute = ctx.console.attribute;
  const int x0 = CursorColumn(ctx), y = CursorRow(ctx);
  SetCursorShape(ctx, kCursorUnderline);
  const std::optional<std::string> text = EditLine(
      ctx, maximumLength, [&](uint8_t code, const std::string& line, std::size_t at) {
        if (code < 32 || code > 126) return std::optional<char>();
        char c = char(code);
        if (capitaliseWords && (at == 0 || line[at - 1] == ' ')) c = UpperCase(c);
        if (upperCase) c = UpperCase(c);
        return std::optional<char>(c);
      },
      initial, true);
  GotoCell(ctx, x0, y);
  SetTextAttribute(ctx, 0x07);
  WriteBlanks(ctx, maximumLength);
  if (text) {
    GotoCell(ctx, x0, y);
    ConsoleWrite(ctx, *text);
  }
  SetTextAttribute(ctx, savedAttribute);
  return text;
}

std::optional<std::string> SecretInput(Context& ctx, int maximumLength) {
  const int x0 = CursorColumn(ctx), y = CursorRow(ctx);
  SetCursorShape(ctx, kCursorUnderline);
  std::optional<std::string> text = EditLine(
      ctx, maximumLength,
      [](uint8_t code, const std::string&, std::size_t) {
        return code >= 32 && code <= 254 ? std::optional<char>(char(code)) : std::nullopt;
      },
      {}, false, Echo::kHidden);
  GotoCell(ctx, x0, y);
  WriteBlanks(ctx, maximumLength);
  GotoCell(ctx, x0, y);
  return text;
}

bool AskYesNo(Context& ctx, uint8_t plain, uint8_t highlight) {
  const int x = CursorColumn(ctx), y = CursorRow(ctx);
  SetCursorShape(ctx, kCursorHidden);
  bool yes = true;
  auto draw = [&] {
    GotoCell(ctx, x, y);
    SetTextAttribute(ctx, yes ? highlight : plain);
    ConsoleWrite(ctx, " Yes ");
    SetTextAttribute(ctx, yes ? plain : highlight);
    ConsoleWrite(ctx, " No ");
    GotoCell(ctx, x, y);
  };
  draw();
  Clicks clicks(ctx);
  for (;;) {
    if (const auto click = clicks.WaitKeyOrClick()) {
      // A click on an answer gives it, as a button does; anywhere else it does nothing.
      if (click->row != y || click->column < x || click->column >= x + 9) continue;
      yes = click->column < x + 5;
      draw();
      clicks.WaitReleased();
      break;
    }
    const KeyCode code = UpperCaseKey(ReadKeyCode(ctx));
    if (code == ExtendedKey(kScanLeft) || code == 'Y') yes = true;
    if (code == kEscape || code == ExtendedKey(kScanRight) || code == 'N') yes = false;
    draw();
    if (code == kEnter || code == kEscape || code == 'N' || code == 'Y') break;
  }
  SetTextAttribute(ctx, 0x07);
  return yes;
}

}  // namespace kolbrix
