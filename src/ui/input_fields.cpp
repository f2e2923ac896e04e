#include "ui/input_fields.h"

#include "text/upper_case.h"
#include "ui/console.h"
#include "ui/keys.h"
#include "ui/screen.h"
#include "ui/text_format.h"

namespace kolbrix {

namespace {

void WriteBlanks(Context& ctx, int count) { ConsoleWrite(ctx, std::string(std::size_t(count), ' ')); }

}  // namespace

std::string NumberInput(Context& ctx, int maximumLength, bool zeroAllowed) {
  SetCursorShape(ctx, kCursorUnderline);
  std::string text;
  const int x0 = CursorColumn(ctx);
  WriteBlanks(ctx, maximumLength);
  GotoCell(ctx, x0, CursorRow(ctx));
  const uint8_t lowest = zeroAllowed ? '0' : '1';
  for (;;) {
    const int cx = CursorColumn(ctx), cy = CursorRow(ctx);
    FlushKeys(ctx);
    const uint8_t byte = ReadKeyByte(ctx);
    if (byte == 8 && !text.empty()) {
      GotoCell(ctx, cx - 1, cy);
      ConsoleWrite(ctx, ' ');
      GotoCell(ctx, cx - 1, cy);
      text.pop_back();
    } else if (byte == 13) {
      break;
    } else if (byte == 27) {
      text = kAborted;
      break;
    } else if (int(text.size()) < maximumLength && byte >= lowest && byte <= '9') {
      text.push_back(char(byte));
      ConsoleWrite(ctx, byte);
    }
  }
  GotoCell(ctx, x0, CursorRow(ctx));
  WriteBlanks(ctx, maximumLength);
  if (text != kAborted) {
    GotoCell(ctx, x0, CursorRow(ctx));
    ConsoleWrite(ctx, text);
  }
  return text;
}

std::string TextInput(Context& ctx, int maximumLength, bool capitaliseWords, bool upperCase) {
  const uint8_t savedAttribute = ctx.console.attribute;
  const int x0 = CursorColumn(ctx);
  std::string text;
  SetCursorShape(ctx, kCursorUnderline);
  WriteBlanks(ctx, maximumLength);
  GotoCell(ctx, x0, CursorRow(ctx));
  for (;;) {
    FlushKeys(ctx);
    GotoCell(ctx, x0, CursorRow(ctx));
    ConsoleWrite(ctx, PadRight(text, std::size_t(maximumLength)));
    GotoCell(ctx, x0 + int(text.size()), CursorRow(ctx));
    const uint8_t code = ReadKeyCode(ctx);
    if (code == 8) {
      if (!text.empty()) text.pop_back();
    } else if (code == 13) {
      break;
    } else if (code == 27) {
      text = kAborted;
      break;
    } else if (code >= 32 && code <= 126 && int(text.size()) < maximumLength) {
      char c = char(code);
      if (capitaliseWords && (text.empty() || text.back() == ' ')) c = UpperCase(c);
      if (upperCase) c = UpperCase(c);
      text.push_back(c);
    }
  }
  GotoCell(ctx, x0, CursorRow(ctx));
  SetTextAttribute(ctx, 0x07);
  WriteBlanks(ctx, maximumLength);
  if (text != kAborted) {
    GotoCell(ctx, x0, CursorRow(ctx));
    ConsoleWrite(ctx, text);
  }
  SetTextAttribute(ctx, savedAttribute);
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
  for (;;) {
    const uint8_t code = UpperCase(ReadKeyCode(ctx));
    if (code == 'K' || code == 'Y') yes = true;
    if (code == 27 || code == 'M' || code == 'N') yes = false;
    draw();
    if (code == 13 || code == 27 || code == 'N' || code == 'Y') break;
  }
  SetTextAttribute(ctx, 0x07);
  return yes;
}

}  // namespace kolbrix
