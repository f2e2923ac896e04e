#include <gtest/gtest.h>

#include "biosfont/bios_fonts.h"
#include "format_test_support.h"
#include "support/decoded_png.h"
#include "formats/png/adler32.h"
#include "formats/png/png_writer.h"

#include <zlib.h>

#include <random>

namespace kolbrix {
namespace {

using testing::DecodedImage;
DecodedImage Decode(const ByteVector& png) { return testing::DecodePng(png); }

TEST(PictureRender, TextColoursGoThroughTheRegisterMap) {
  const auto rgb = TextColours(DefaultDacPalette());
  EXPECT_EQ(rgb[6 * 3 + 0], 170);  // brown: register 20 = 42, 21, 0
  EXPECT_EQ(rgb[6 * 3 + 1], 85);
  EXPECT_EQ(rgb[6 * 3 + 2], 0);
  EXPECT_EQ(rgb[14 * 3 + 2], 85);  // yellow: register 62 = 63, 63, 21
  EXPECT_EQ(rgb[15 * 3 + 0], 255);
  Palette palette{};
  palette[57 * 3] = 1;  // colour 9 shows register 57
  EXPECT_EQ(TextColours(palette)[9 * 3], 4);
}

TEST(PictureRender, NinthColumnRepeatsOnlyLineGraphics) {
  Font font{};
  for (int line = 0; line < 16; ++line) {
    font[0xC4 * 16 + std::size_t(line)] = 0x81;  // leftmost and rightmost dot
    font['A' * 16 + std::size_t(line)] = 0x81;
  }
  Cell cells[kPageColumns];
  std::fill(std::begin(cells), std::end(cells), kBlankCell);
  cells[0] = Cell{0xC4, 0x1E};
  cells[1] = Cell{'A', 0x1E};
  cells[2] = Cell{' ', 0xF0};  // bright background
  std::vector<uint8_t> pixels(80 * 9 * 16);
  RenderTextRow(cells, kPageColumns, font, 9, pixels.data());
  const int width = 80 * 9;
  for (int line : {0, 15}) {
    const uint8_t* p = &pixels[std::size_t(line * width)];
    EXPECT_EQ(p[0], 14);
    EXPECT_EQ(p[1], 1);
    EXPECT_EQ(p[7], 14);
    EXPECT_EQ(p[8], 14);  // line graphics: 8th column repeated
    EXPECT_EQ(p[9], 14);
    EXPECT_EQ(p[16], 14);
    EXPECT_EQ(p[17], 1);  // any other glyph: background
    EXPECT_EQ(p[18], 15);
  }
  std::vector<uint8_t> narrow(80 * 8 * 16);
  RenderTextRow(cells, kPageColumns, font, 8, narrow.data());
  EXPECT_EQ(narrow[7], 14);
  EXPECT_EQ(narrow[8], 14);  // the next cell starts at once
  EXPECT_EQ(narrow[9], 1);
}

TEST(PngWriter, DrawsTheUsedRows) {
  auto page = testing::BlankPage();
  page->At(1, 3) = Cell{0xDB, 0x0C};  // a full block in light red
  page->At(80, 3) = Cell{' ', 0x60};  // brown background
  const auto rgb = TextColours(DefaultDacPalette());
  for (RenderOptions options : {RenderOptions{8, 1}, RenderOptions{9, 1}, RenderOptions{8, 2}}) {
    DecodedImage image = Decode(EncodePicturePng(*page, DefaultDacPalette(), BiosFont8x16(), options));
    ASSERT_TRUE(image.ok);
    const int s = options.scale;
    EXPECT_EQ(image.width, 80 * options.dots * s);
    EXPECT_EQ(image.height, 3 * 16 * s);
    auto block = image.Pixel(3 * s, (2 * 16 + 8) * s);
    EXPECT_EQ(block, (std::array<uint8_t, 3>{rgb[36], rgb[37], rgb[38]}));
    auto brown = image.Pixel(image.width - 1, image.height - 1);
    EXPECT_EQ(brown, (std::array<uint8_t, 3>{rgb[18], rgb[19], rgb[20]}));
    EXPECT_EQ(image.Pixel(0, 0), (std::array<uint8_t, 3>{0, 0, 0}));
  }
}

TEST(PngWriter, EmptyPageIsOneBlankRow) {
  auto page = testing::BlankPage();
  DecodedImage image = Decode(EncodePicturePng(*page, DefaultDacPalette(), BiosFont8x16(), {}));
  ASSERT_TRUE(image.ok);
  EXPECT_EQ(image.height, 16);
}

TEST(PngWriter, WritesAFile) {
  testing::TempDir dir;
  auto page = testing::BlankPage();
  page->At(1, 1) = Cell{'A', 0x0F};
  ASSERT_TRUE(WritePicturePng(dir / "a.png", *page, DefaultDacPalette(), BiosFont8x16(), {}).ok());
  EXPECT_TRUE(Decode(testing::ReadBytes(dir / "a.png")).ok);
  EXPECT_FALSE(WritePicturePng(dir / "none/a.png", *page, DefaultDacPalette(), BiosFont8x16(), {}).ok());
}

TEST(PngWriter, ImagesPastAMillionLinesAreMade) {
  Picture tall(1);
  tall.At(1, 70000) = Cell{0xDB, 0x0F};  // 1 120 000 lines: past libpng's default limit
  ByteVector head, tail;
  FormatResult made = StreamPicturePng(tall, DefaultDacPalette(), BiosFont8x16(), {},
                                       [&](ByteSpan piece) {
                                         for (std::size_t i = 0; i < piece.size() && head.size() < 24; ++i)
                                           head.push_back(piece[i]);
                                         tail.insert(tail.end(), piece.begin(), piece.end());
                                         if (tail.size() > 12) tail.erase(tail.begin(), tail.end() - 12);
                                         return true;
                                       });
  ASSERT_TRUE(made.ok()) << made.error;
  ASSERT_EQ(head.size(), 24u);
  EXPECT_EQ((head[20] << 24) | (head[21] << 16) | (head[22] << 8) | head[23], 70000 * 16);
  EXPECT_EQ(tail, (ByteVector{0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xAE, 0x42, 0x60, 0x82}));
}

TEST(PngWriter, AnOutputThatStopsFailsTheImage) {
  auto page = testing::BlankPage();
  page->At(1, 400) = Cell{'A', 0x0F};
  int pieces = 0;
  FormatResult made = StreamPicturePng(*page, DefaultDacPalette(), BiosFont8x16(), {},
                                       [&](ByteSpan) { return ++pieces < 2; });
  EXPECT_FALSE(made.ok());
  EXPECT_EQ(pieces, 2) << "nothing more is handed on once the output stopped";
}

// The PNG's 8-dot lines are drawn straight into nibbles, the others through pixels a byte.
TEST(PictureRender, TheImageInMemoryIsThePngImage) {
  auto page = testing::BlankPage();
  page->At(1, 1) = Cell{0xC4, 0x1E};
  page->At(2, 1) = Cell{'k', 0xD2};  // blink bit: a bright or a plain background
  page->At(80, 2) = Cell{'A', 0x4F};
  for (RenderOptions options : {RenderOptions{8, 1}, RenderOptions{9, 2}, RenderOptions{8, 3},
                                RenderOptions{8, 1, true}, RenderOptions{8, 1, false, 8},
                                RenderOptions{9, 1, true, 8}}) {
    const PixelImage image = RenderPicture(*page, DefaultDacPalette(), BiosFont8x16(), options);
    const DecodedImage png = Decode(EncodePicturePng(*page, DefaultDacPalette(), BiosFont8x16(), options));
    ASSERT_TRUE(png.ok);
    ASSERT_EQ(image.width, png.width);
    ASSERT_EQ(image.height, png.height);
    for (int y = 0; y < image.height; ++y)
      for (int x = 0; x < image.width; ++x) {
        const uint32_t c = image.ColourAt(x, y);
        ASSERT_EQ(png.Pixel(x, y), (std::array<uint8_t, 3>{uint8_t(c >> 16), uint8_t(c >> 8), uint8_t(c)}))
            << options.dots << " dots, scale " << options.scale << ", " << x << "," << y;
      }
  }
}

TEST(Adler32, IsZlibsChecksum) {
  std::mt19937 random(7);
  ByteVector data(20000);
  for (uint8_t& byte : data) byte = uint8_t(random());
  ByteVector ones(20000, 0xFF);  // the largest sums
  for (const ByteVector* bytes : {&data, &ones})
    for (std::size_t length : {0, 1, 15, 16, 17, 5535, 5536, 5552, 5553, 11072, 19999, 20000})
      for (std::size_t offset : {0, 3}) {
        if (offset + length > bytes->size()) continue;
        const uint8_t* start = bytes->data() + offset;
        EXPECT_EQ(Adler32(1, ByteSpan(start, length)), uint32_t(adler32(1, start, uInt(length))))
            << length << " bytes at " << offset;
        // Carried on from a value with both sums near the modulus.
        const uint32_t from = (65520u << 16) | 65519u;
        EXPECT_EQ(Adler32(from, ByteSpan(start, length)), uint32_t(adler32(from, start, uInt(length))))
            << length << " bytes at " << offset << ", carried";
      }
}

}  // namespace
}  // namespace kolbrix
