#include "formats/utf8_ansi.h"

#include <string>

#include "formats/picture_rows.h"
#include "text/cp437.h"
#include "text/utf8.h"

namespace kolbrix {

namespace {

void AppendColour(ByteVector& out, const char* prefix, const Palette& palette, int colour) {
  const int reg = kColourRegisterMap[std::size_t(colour)];
  std::string text = prefix + std::to_string(DacTo8Bit(palette[std::size_t(reg * 3)])) + ";" +
                     std::to_string(DacTo8Bit(palette[std::size_t(reg * 3 + 1)])) + ";" +
                     std::to_string(DacTo8Bit(palette[std::size_t(reg * 3 + 2)]));
  out.insert(out.end(), text.begin(), text.end());
}

}  // namespace

ByteVector EncodeUtf8Ansi(PictureView page, const Palette& palette, bool blink) {
  const int rows = WrittenRows(page);
  ByteVector out;
  for (int row = 1; row <= rows; ++row) {
    int current = -1;
    for (int column = 1; column <= page.width; ++column) {
      const Cell cell = page.At(column, row);
      if (cell.attribute != current) {
        AppendColour(out, "\x1B[38;2;", palette, cell.attribute & 15);
        AppendColour(out, ";48;2;", palette, blink ? (cell.attribute >> 4) & 7 : cell.attribute >> 4);
        // Every change names the blink state, as the attribute before may have set it.
        if (blink) {
          const char* state = cell.attribute & 0x80 ? ";5" : ";25";
          out.insert(out.end(), state, state + std::char_traits<char>::length(state));
        }
        out.push_back('m');
        current = cell.attribute;
      }
      char utf8[4];
      const int n = EncodeUtf8(Cp437ToUnicode(cell.character), utf8);
      out.insert(out.end(), utf8, utf8 + n);
    }
    const char reset[] = "\x1B[0m\n";
    out.insert(out.end(), reset, reset + sizeof reset - 1);
  }
  return out;
}

}  // namespace kolbrix
