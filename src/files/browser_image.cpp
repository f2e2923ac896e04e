#include "files/browser_image.h"

#include <algorithm>
#include <string_view>

#include "biosfont/bios_fonts.h"

namespace kolbrix {

namespace {

constexpr std::size_t kPalette = 1, kFont = 193, kScreen = 4289;

// The drive symbol spans the glyphs 0x98 and 0x9F side by side: a drive with its slot and lamp.
constexpr uint16_t kDriveSymbol[16] = {0x0000, 0x0000, 0x0000, 0x7FFE, 0x4002, 0x5FFA,
                                       0x4002, 0x4002, 0x4002, 0x401A, 0x4002, 0x7FFE,
                                       0x0000, 0x0000, 0x0000, 0x0000};

// The logo: KOLBRIX in block letters, five rows of 0xDB and blanks.
constexpr std::string_view kLogo[5] = {
    "#  #  ###  #    ###  ###  ###  #   #",
    "# #  #   # #    #  # #  #  #    # # ",
    "##   #   # #    ###  ###   #     #  ",
    "# #  #   # #    #  # # #   #    # # ",
    "#  #  ###  #### ###  #  # ###  #   #",
};

struct Builder {
  std::array<uint8_t, kBrowserImageSize> image{};

  void Put(int column, int row, uint8_t character, uint8_t attribute) {
    const std::size_t at = kScreen + std::size_t(((row - 1) * 80 + column - 1) * 2);
    image[at] = character;
    image[at + 1] = attribute;
  }
  void Text(int column, int row, std::string_view text, uint8_t attribute) {
    for (char c : text) Put(column++, row, static_cast<uint8_t>(c), attribute);
  }
  void Edge(int row, uint8_t left, uint8_t line, uint8_t right, uint8_t attribute) {
    Put(2, row, left, attribute);
    for (int column = 3; column <= 76; ++column) Put(column, row, line, attribute);
    Put(77, row, right, attribute);
  }
};

std::array<uint8_t, kBrowserImageSize> Build() {
  Builder b;
  b.image[0] = 1;
  // Registers 0..63 as text mode 3 sets them, with the browser's own first four.
  const Palette& dac = DefaultDacPalette();
  std::copy_n(dac.begin(), 192, b.image.begin() + kPalette);
  constexpr uint8_t kFirstFour[12] = {0, 0, 0, 0, 0, 42, 63, 63, 25, 0, 29, 54};
  std::copy_n(kFirstFour, 12, b.image.begin() + kPalette);

  const Font& bios = BiosFont8x16();
  std::copy(bios.begin(), bios.end(), b.image.begin() + kFont);
  for (int row = 0; row < 16; ++row) {
    b.image[kFont + 0x98 * 16 + std::size_t(row)] = uint8_t(kDriveSymbol[row] >> 8);
    b.image[kFont + 0x9F * 16 + std::size_t(row)] = uint8_t(kDriveSymbol[row] & 0xFF);
  }

  for (int row = 1; row <= 25; ++row)
    for (int column = 1; column <= 80; ++column) b.Put(column, row, 0x20, 0x07);
  b.Text(2, 1,
         "\xFE Use \x18 and \x19 arrow keys to scroll through list or type in the path "
         "manually \xFE",
         0x03);
  b.Put(2, 1, 0xFE, 0x02);
  b.Put(79, 1, 0xFE, 0x02);
  for (int row = 0; row < 5; ++row) {
    int column = 6;
    for (char c : kLogo[row]) b.Put(column++, 4 + row, c == '#' ? 0xDB : 0x20, row < 2 ? 0x0B : 0x03);
  }
  b.Text(6, 10, "\xFA\xC4\xC4\xC4\xC4 File Browser \xC4\xC4\xC4\xC4\xFA", 0x09);
  b.Text(35, 12, "Directory \xAF", 0x02);

  b.Edge(15, 0xD5, 0xCD, 0xB8, 0x01);
  b.Text(8, 15, "\xC4\xFA", 0x01);
  b.Text(70, 15, "\xFA\xC4", 0x01);
  for (int row = 16; row <= 22; ++row) {
    b.Put(2, row, 0xB3, 0x01);
    b.Put(77, row, 0xB3, 0x01);
  }
  b.Edge(23, 0xC6, 0xCD, 0xB5, 0x01);
  b.Put(2, 24, 0xB3, 0x01);
  b.Put(77, 24, 0xB3, 0x01);
  b.Edge(25, 0xD4, 0xCD, 0xBE, 0x01);
  return b.image;
}

}  // namespace

const std::array<uint8_t, kBrowserImageSize>& FileBrowserImage() {
  static const std::array<uint8_t, kBrowserImageSize> image = Build();
  return image;
}

}  // namespace kolbrix
