// Colours a file gives in 24 bits or as one of 256: the cells keep the nearest of the 16, and
// the colours are kept as given for the outputs that draw them.
#include "formats/direct_colours.h"

#include <gtest/gtest.h>

#include "biosfont/bios_fonts.h"
#include "format_test_support.h"
#include "formats/picture_loader.h"
#include "formats/png/png_writer.h"
#include "formats/utf8_ansi.h"
#include "support/decoded_png.h"

namespace kolbrix {
namespace {

using testing::Bytes;

LoadedPicture Read(const std::string& file) {
  LoadedPicture loaded;
  loaded.palette = DefaultDacPalette();
  EXPECT_TRUE(DecodePicture(Bytes(file), *FormatNamed("ans"), loaded).ok());
  return loaded;
}

TEST(DirectColours, TheReaderKeepsThemAsGiven) {
  constexpr uint32_t kNone = 0;
  struct Case {
    const char* name;
    std::string file;
    uint32_t foreground, background;  // of the cell holding "X"
  };
  const Case cases[] = {
      {"24-bit foreground", "\x1B[38;2;10;20;30mX", DirectColours::Rgb(10, 20, 30), kNone},
      {"one of 256, from the cube", "\x1B[48;5;196mX", kNone, DirectColours::Rgb(255, 0, 0)},
      {"one of 256, a grey", "\x1B[38;5;244mX", DirectColours::Rgb(128, 128, 128), kNone},
      {"one of the 16 is the palette's", "\x1B[38;5;9mX", kNone, kNone},
      {"the t form", "\x1B[1;50;60;70t\x1B[0;1;2;3tX", DirectColours::Rgb(50, 60, 70),
       DirectColours::Rgb(1, 2, 3)},
      {"a colour of the 16 ends it", "\x1B[38;2;1;2;3m\x1B[31mX", kNone, kNone},
      {"the reset ends both", "\x1B[38;2;1;2;3;48;2;4;5;6m\x1B[0mX", kNone, kNone},
      {"reverse swaps them", "\x1B[38;2;1;2;3m\x1B[7mX", kNone, DirectColours::Rgb(1, 2, 3)},
      {"a later cell writes over", "\x1B[38;2;1;2;3mX\x1B[1;1H\x1B[0mX", kNone, kNone},
  };
  for (const Case& c : cases) {
    const LoadedPicture loaded = Read(c.file);
    int column = 1;
    while (loaded.picture.Get(column, 1).character != 'X') ++column;
    EXPECT_EQ(loaded.direct.Foreground(column, 1), c.foreground) << c.name;
    EXPECT_EQ(loaded.direct.Background(column, 1), c.background) << c.name;
  }
  // The cell keeps the nearest of the 16; a clear of the screen forgets the colours.
  EXPECT_EQ(Read("\x1B[38;2;255;85;85mX").picture.Get(1, 1).attribute, 0x0C);
  EXPECT_TRUE(Read("\x1B[38;2;1;2;3mX\x1B[0m\x1B[2JY").direct.Empty());
  // An erase to the line's end takes the background given.
  const LoadedPicture erased = Read("\x1B[48;2;9;9;9mA\x1B[K");
  EXPECT_EQ(erased.direct.Background(80, 1), DirectColours::Rgb(9, 9, 9));
}

TEST(DirectColours, Utf8AndPngDrawThem) {
  LoadedPicture loaded = Read("\x1B[38;2;10;20;30;48;5;196mX\x1B[0mY");
  const std::string text = testing::Text(
      EncodeUtf8Ansi(loaded.picture, loaded.palette, false, &loaded.direct));
  EXPECT_EQ(text.rfind("\x1B[38;2;10;20;30;48;2;255;0;0mX\x1B[38;2;170;170;170;48;2;0;0;0mY", 0), 0u)
      << text;

  RenderOptions options;
  options.direct = &loaded.direct;
  const testing::DecodedImage image = testing::DecodePng(
      EncodePicturePng(loaded.picture, loaded.palette, BiosFont8x16(), options));
  ASSERT_TRUE(image.ok);
  EXPECT_EQ(image.Pixel(0, 0), (std::array<uint8_t, 3>{255, 0, 0}));   // X's background
  EXPECT_EQ(image.Pixel(8, 0), (std::array<uint8_t, 3>{0, 0, 0}));     // Y's
  // A glyph's dot in X's foreground somewhere in its cell.
  bool foreground = false;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 8; ++x) foreground |= image.Pixel(x, y) == std::array<uint8_t, 3>{10, 20, 30};
  EXPECT_TRUE(foreground);
}

// More colours than an image of 256 holds: the rest take the nearest, and are counted.
TEST(DirectColours, AnImageHoldsTwoHundredAndForty) {
  std::string file;
  for (int i = 0; i < 300; ++i)
    file += "\x1B[48;2;" + std::to_string(i % 256) + ";" + std::to_string(i / 256 * 100) + ";0m ";
  LoadedPicture loaded = Read(file);
  const DirectPalette palette(loaded.direct);
  EXPECT_EQ(palette.Colours().size(), 240u);
  EXPECT_EQ(palette.Nearest(), 60);
  EXPECT_EQ(palette.IndexOf(DirectColours::Rgb(0, 0, 0)), 16);
  RenderOptions options;
  options.direct = &loaded.direct;
  ByteVector png;
  const FormatResult made = StreamPicturePng(loaded.picture, loaded.palette, BiosFont8x16(), options,
                                             [&](ByteSpan bytes) {
                                               png.insert(png.end(), bytes.begin(), bytes.end());
                                               return true;
                                             });
  EXPECT_EQ(made.notice, "60 of its 24-bit colours take the nearest of the 240 an image holds");
  EXPECT_TRUE(testing::DecodePng(png).ok);
}

}  // namespace
}  // namespace kolbrix
