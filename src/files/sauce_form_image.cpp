#include "files/sauce_form_image.h"

#include <algorithm>
#include <string_view>

#include "biosfont/bios_fonts.h"

namespace kolbrix {

namespace {

constexpr std::size_t kPalette = 1, kFont = 193, kScreen = 4289;

struct Builder {
  std::array<uint8_t, kSauceFormImageSize> image{};

  void Put(int column, int row, uint8_t character, uint8_t attribute) {
    const std::size_t at = kScreen + std::size_t(((row - 1) * 80 + column - 1) * 2);
    image[at] = character;
    image[at + 1] = attribute;
  }
  void Text(int column, int row, std::string_view text, uint8_t attribute) {
    for (char c : text) Put(column++, row, static_cast<uint8_t>(c), attribute);
  }
};

std::array<uint8_t, kSauceFormImageSize> Build() {
  Builder b;
  b.image[0] = 1;
  const Palette& dac = DefaultDacPalette();
  std::copy_n(dac.begin(), 192, b.image.begin() + kPalette);
  const Font& bios = BiosFont8x16();
  std::copy(bios.begin(), bios.end(), b.image.begin() + kFont);
  for (int row = 1; row <= 25; ++row)
    for (int column = 1; column <= 80; ++column) b.Put(column, row, 0x20, 0x07);

  // A double frame around the form.
  for (int column = 12; column <= 68; ++column) {
    b.Put(column, 6, 0xCD, 0x01);
    b.Put(column, 19, 0xCD, 0x01);
  }
  for (int row = 7; row <= 18; ++row) {
    b.Put(11, row, 0xBA, 0x01);
    b.Put(69, row, 0xBA, 0x01);
  }
  b.Put(11, 6, 0xC9, 0x01), b.Put(69, 6, 0xBB, 0x01);
  b.Put(11, 19, 0xC8, 0x01), b.Put(69, 19, 0xBC, 0x01);
  b.Text(33, 6, "\xB5 SAUCE \xC6", 0x09);
  b.Text(30, 6 + 2, "S", 0x0F);
  b.Text(31, 8, "tandard ", 0x07);
  b.Text(39, 8, "A", 0x0F);
  b.Text(40, 8, "rchitecture", 0x07);
  b.Text(26, 9, "for ", 0x08);
  b.Text(30, 9, "U", 0x0F);
  b.Text(31, 9, "niversal ", 0x07);
  b.Text(40, 9, "C", 0x0F);
  b.Text(41, 9, "omment ", 0x07);
  b.Text(48, 9, "E", 0x0F);
  b.Text(49, 9, "xtensions", 0x07);
  b.Text(16, 11, "Describe the picture; an empty answer adds nothing.", 0x08);
  b.Text(20, 13, "   Name \xAF", 0x0B);
  b.Text(20, 14, "  Group \xAF", 0x0B);
  b.Text(20, 15, "  Title \xAF", 0x0B);
  for (int column = 28; column < 28 + 20; ++column) b.Put(column, 13, 0xFA, 0x08);
  for (int column = 28; column < 28 + 20; ++column) b.Put(column, 14, 0xFA, 0x08);
  for (int column = 28; column < 28 + 25; ++column) b.Put(column, 15, 0xFA, 0x08);
  b.Text(21, 17, "Enter takes an answer, Esc leaves the form.", 0x08);
  return b.image;
}

}  // namespace

const std::array<uint8_t, kSauceFormImageSize>& SauceFormImage() {
  static const std::array<uint8_t, kSauceFormImageSize> image = Build();
  return image;
}

}  // namespace kolbrix
