#include "formats/utf8_ansi.h"

#include <string>

#include "formats/picture_rows.h"
#include "text/cp437.h"
#include "text/utf8.h"

namespace kolbrix {

namespace {

uint32_t PaletteColour(const Palette& palette, int colour) {
  const std::size_t reg = std::size_t(kColourRegisterMap[std::size_t(colour)]) * 3;
  return DirectColours::Rgb(DacTo8Bit(palette[reg]), DacTo8Bit(palette[reg + 1]),
                            DacTo8Bit(palette[reg + 2]));
}

void AppendColour(ByteVector& out, const char* prefix, uint32_t rgb) {
  const std::string text = prefix + std::to_string((rgb >> 16) & 0xFF) + ";" +
                           std::to_string((rgb >> 8) & 0xFF) + ";" + std::to_string(rgb & 0xFF);
  out.insert(out.end(), text.begin(), text.end());
}

}  // namespace

ByteVector EncodeUtf8Ansi(PictureView page, const Palette& palette, bool blink,
                          const DirectColours* direct) {
  const int rows = WrittenRows(page);
  ByteVector out;
  for (int row = 1; row <= rows; ++row) {
    uint32_t foreground = 0, background = 0;
    int blinking = -1;  // none written on this line yet
    for (int column = 1; column <= page.width; ++column) {
      const Cell cell = page.At(column, row);
      uint32_t fg = PaletteColour(palette, cell.attribute & 15);
      uint32_t bg = PaletteColour(palette, blink ? (cell.attribute >> 4) & 7 : cell.attribute >> 4);
      if (direct != nullptr) {
        if (const uint32_t given = direct->Foreground(column, row)) fg = given;
        if (const uint32_t given = direct->Background(column, row)) bg = given;
      }
      const int blinks = cell.attribute >> 7;
      if (fg != foreground || bg != background || (blink && blinks != blinking)) {
        AppendColour(out, "\x1B[38;2;", fg);
        AppendColour(out, ";48;2;", bg);
        // Every change names the blink state, as the attribute before may have set it.
        if (blink) {
          const char* state = blinks ? ";5" : ";25";
          out.insert(out.end(), state, state + std::char_traits<char>::length(state));
        }
        out.push_back('m');
        foreground = fg, background = bg, blinking = blinks;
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
