#include "ui/pipe_text.h"

#include <cctype>
#include <optional>

#include "text/upper_case.h"
#include "ui/console.h"

namespace kolbrix {

namespace {

// The standard integer conversion of a text: leading blanks, an optional sign, then decimal
// digits or "$" and hexadecimal digits; it succeeds only when the whole text is used.
std::optional<long> ConvertInteger(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  int base = 10;
  if (i < text.size() && text[i] == '$') base = 16, ++i;
  if (i == text.size()) return std::nullopt;
  long value = 0;
  for (; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    int digit;
    if (std::isdigit(c)) {
      digit = c - '0';
    } else if (base == 16 && std::isxdigit(c)) {
      digit = UpperCase(c) - 'A' + 10;
    } else {
      return std::nullopt;
    }
    value = value * base + digit;
  }
  return negative ? -value : value;
}

// Calls shown(c) for every character the text shows and colour(n) for every colour code.
template <typename Shown, typename Colour>
void WalkPipe(std::string_view text, Shown shown, Colour colour) {
  const std::size_t length = text.size();
  for (std::size_t i = 0; i < length; ++i) {
    if (text[i] != '|') {
      shown(static_cast<uint8_t>(text[i]));
      continue;
    }
    const auto code = ConvertInteger(text.substr(i + 1, 2));
    if (!code) {
      shown(static_cast<uint8_t>('|'));
      continue;
    }
    colour(static_cast<uint8_t>(*code));
    // Past both code characters, or past the one that is left at the end of the text.
    i += (i + 3 <= length) ? 2 : 1;
  }
}

}  // namespace

void WritePipe(Context& ctx, std::string_view text) {
  WalkPipe(
      text, [&](uint8_t c) { ConsoleWrite(ctx, c); },
      [&](uint8_t n) {
        if (n < 16) {
          SetForegroundColour(ctx, n);
        } else {
          SetBackgroundColour(ctx, (n - 16) % 8);
        }
      });
}

std::string PipeShownText(std::string_view text) {
  std::string shown;
  WalkPipe(text, [&](uint8_t c) { shown.push_back(char(c)); }, [](uint8_t) {});
  return shown;
}

}  // namespace kolbrix
