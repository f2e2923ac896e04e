// What kolconv's drawing switches do to the PNG image, read back from the file it wrote.
#include <gtest/gtest.h>

#include <array>

#include "formats/sauce.h"
#include "kolconv/kolconv_fixture.h"
#include "support/decoded_png.h"

namespace kolbrix {
namespace {

using testing::DecodedImage;
using testing::Kolconv;
using testing::ReadText;
using testing::Spit;
using Rgb = std::array<uint8_t, 3>;

constexpr Rgb kBlack{0, 0, 0}, kRed{170, 0, 0}, kLightRed{255, 85, 85}, kBlue{0, 0, 170},
    kYellow{255, 255, 85};

std::string WithSauce(const std::string& data, const SaucePicture& picture) {
  const SauceBytes record = BuildSauceRecord("", "", "", "20261224", uint32_t(data.size()), picture);
  return data + std::string(record.begin(), record.end());
}

class KolconvPng : public Kolconv {
 protected:
  // Draws `input` with the switches into out.png and reads it back.
  DecodedImage Draw(const std::string& input, const std::string& switches) {
    std::filesystem::remove(dir_ / "out.png");
    Outcome o = Run(input + " -o out.png " + switches);
    EXPECT_EQ(o.status, 0) << switches << ": " << o.err;
    const std::string png = ReadText(dir_ / "out.png");
    DecodedImage image = testing::DecodePng(std::vector<uint8_t>(png.begin(), png.end()));
    EXPECT_TRUE(image.ok) << switches;
    return image;
  }
};

// One row: a horizontal line (0xC4) in yellow on blue, a full block in light red, and 41
// characters more than 40 columns hold, the last one a red full block.
const std::string kRow = "\x1B[2J\x1B[1;33;44m\xC4\x1B[0;1;31m\xDB\x1B[0m" + std::string(38, 'x') +
                         "\x1B[31m\xDB";

TEST_F(KolconvPng, CellSizeScaleAndWidthSwitches) {
  Spit(dir_ / "row.ans", kRow);
  struct Case {
    std::string switches;
    int cellWidth, scale, columns;
  };
  const Case cases[] = {
      {"", 8, 1, 80},           {"--dots 9", 9, 1, 80}, {"--9", 9, 1, 80},
      {"--retina", 8, 2, 80},   {"--scale 8", 8, 8, 80}, {"--9 --scale=3", 9, 3, 80},
      {"--columns 40", 8, 1, 40}, {"--columns=40 --9 --retina", 9, 2, 40},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.switches);
    DecodedImage image = Draw("row.ans", c.switches);
    if (!image.ok) continue;
    const int s = c.scale, cell = c.cellWidth * s, rows = c.columns == 40 ? 2 : 1;
    EXPECT_EQ(image.width, c.columns * cell);
    EXPECT_EQ(image.height, rows * 16 * s);
    // The line's own dots, and in 9-dot cells its 8th dot repeated into the 9th.
    const int lineY = 7 * s;
    EXPECT_EQ(image.Pixel(0, lineY), kYellow);
    EXPECT_EQ(image.Pixel(cell - 1, lineY), kYellow);
    EXPECT_EQ(image.Pixel(0, 0), kBlue);
    EXPECT_EQ(image.Pixel(cell + s, lineY), kLightRed);
    EXPECT_EQ(image.Pixel(cell - 1, 0), kBlue);
    // The 41st character: at the end of row 1 of 80 columns, at the start of row 2 of 40.
    const int lastX = c.columns == 40 ? 0 : 40 * cell;
    EXPECT_EQ(image.Pixel(lastX + s, image.height - 1), kRed);
    EXPECT_EQ(image.Pixel(image.width - 1, image.height - 1), kBlack);
  }
}

TEST_F(KolconvPng, BadSwitchesAreRefused) {
  Spit(dir_ / "row.ans", kRow);
  struct Case {
    std::string switches, message;
  };
  const Case cases[] = {
      {"--scale 9", "--scale takes 1 to 8"},     {"--scale 0", "--scale takes 1 to 8"},
      {"--columns 0", "--columns takes 1 to 4096"}, {"--columns 4097", "--columns takes 1 to 4096"},
      {"--columns 8x", "--columns takes 1 to 4096"}, {"--columns", "--columns needs a value"},
  };
  for (const Case& c : cases) {
    Outcome o = Run("row.ans -o out.png " + c.switches);
    EXPECT_EQ(o.status, 2) << c.switches;
    EXPECT_EQ(o.err, "kolconv: " + c.message + "\nTry 'kolconv --help' for more information.\n")
        << c.switches;
  }
  EXPECT_FALSE(std::filesystem::exists(dir_ / "out.png"));
  const std::string help = Run("--help").out;
  for (const char* name : {"--columns N", "--9 ", "--retina", "1 to 8", "--crop", "--blink",
                           "--ice", "--font 8x16|8x8", "--sauce "})
    EXPECT_NE(help.find(name), std::string::npos) << name;
}

TEST_F(KolconvPng, TallPictureToItsLastRow) {
  std::string ansi = "\x1B[2J";
  for (int row = 1; row < 3000; ++row) ansi += "row " + std::to_string(row) + "\r\n";
  ansi += "\x1B[1;31m\xDB\x1B[0;44m\x1B[79C ";  // light red block in column 1, blue in 80
  Spit(dir_ / "tall.ans", ansi);
  DecodedImage image = Draw("tall.ans", "");
  ASSERT_TRUE(image.ok);
  EXPECT_EQ(image.width, 640);
  EXPECT_EQ(image.height, 3000 * 16);
  EXPECT_EQ(image.Pixel(4, image.height - 1), kLightRed);
  EXPECT_EQ(image.Pixel(639, image.height - 1), kBlue);
  EXPECT_EQ(image.Pixel(639, image.height - 17), kBlack);
}

// 160-column pictures: a BIN and an ANSI file whose SAUCE record gives the width, and a BIN
// without one that --columns widens. Each has a light red block at its last cell.
TEST_F(KolconvPng, WidePicturesToTheirLastCell) {
  std::string bin;
  for (int cell = 0; cell < 160 * 3; ++cell) bin += cell == 160 * 3 - 1 ? "\xDB\x0C" : " \x07";
  bin[0] = '\xDB', bin[1] = '\x09';  // a light blue block in row 1, column 1
  Spit(dir_ / "wide.bin", WithSauce(bin, SaucePicture{SauceFormat::kBin, 160, 3, false, false}));
  Spit(dir_ / "bare.bin", bin);
  std::string ansi = "\x1B[2J" + std::string(160 * 3 - 1, ' ') + "\x1B[1;31m\xDB\x1B[0m";
  Spit(dir_ / "wide.ans", WithSauce(ansi, SaucePicture{SauceFormat::kAnsi, 160, 3, false, false}));

  struct Case {
    std::string input, switches;
    int columns;
  };
  const Case cases[] = {
      {"wide.bin", "", 160},
      {"wide.ans", "", 160},
      {"bare.bin", "--columns 160", 160},
      {"wide.ans", "--columns 160 --9", 160},
      {"bare.bin", "", 80},  // six rows of 80
      {"wide.ans", "--columns 80", 80},  // the switch wins over the record
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input + " " + c.switches);
    DecodedImage image = Draw(c.input, c.switches);
    if (!image.ok) continue;
    const int cell = c.switches.find("--9") != std::string::npos ? 9 : 8;
    EXPECT_EQ(image.width, c.columns * cell);
    EXPECT_EQ(image.height, (c.columns == 160 ? 3 : 6) * 16);
    EXPECT_EQ(image.Pixel(image.width - cell + 1, image.height - 1), kLightRed);
    EXPECT_EQ(image.Pixel(image.width - cell - 1, image.height - 1), kBlack);
  }
}

// A horizontal line (0xC4) in yellow on red with bit 7 set: a light red background, or red
// when bit 7 blinks.
const std::string kBlinking = "\x1B[2J\x1B[5;1;33;41m\xC4\x1B[0m";

TEST_F(KolconvPng, BlinkFontAndSauceSwitches) {
  Spit(dir_ / "pic.ans", kBlinking);
  // Its record asks for 9-pixel letter spacing, blink (no iCE flag) and the 8x8 font.
  SauceBytes record = BuildSauceRecord("", "", "", "20261224", uint32_t(kBlinking.size()),
                                       SaucePicture{SauceFormat::kAnsi, 80, 1, true, true});
  record[1 + 105] &= uint8_t(~kSauceIceColours);
  Spit(dir_ / "sauce.ans", kBlinking + std::string(record.begin(), record.end()));
  struct Case {
    std::string input, switches;
    int cellWidth, scale, lines;
    Rgb background;
  };
  const Case cases[] = {
      {"pic.ans", "", 8, 1, 16, kLightRed},
      {"pic.ans", "--blink", 8, 1, 16, kRed},
      {"pic.ans", "--font 8x8", 8, 1, 8, kLightRed},
      {"pic.ans", "--blink --font 8x8 --9 --retina", 9, 2, 8, kRed},
      {"pic.ans", "--sauce", 8, 1, 16, kLightRed},  // no record: the defaults
      {"sauce.ans", "", 8, 1, 16, kLightRed},       // a record is read with --sauce only
      {"sauce.ans", "--sauce", 9, 1, 8, kRed},
      {"sauce.ans", "--sauce --ice --dots 8 --font 8x16", 8, 1, 16, kLightRed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input + " " + c.switches);
    DecodedImage image = Draw(c.input, c.switches);
    if (!image.ok) continue;
    const int s = c.scale, cell = c.cellWidth * s;
    EXPECT_EQ(image.width, 80 * cell);
    EXPECT_EQ(image.height, c.lines * s);
    // The line is in glyph row 7 of the 8x16 font, row 4 of the 8x8 one.
    const int lineY = (c.lines == 16 ? 7 : 4) * s;
    EXPECT_EQ(image.Pixel(0, lineY), kYellow);
    EXPECT_EQ(image.Pixel(cell - 1, lineY), kYellow);
    EXPECT_EQ(image.Pixel(0, lineY - s), c.background);
    EXPECT_EQ(image.Pixel(cell - 1, image.height - 1), c.background);
    EXPECT_EQ(image.Pixel(cell, 0), kBlack);
  }

  // A record kolconv appends describes the cells, the font and the blink the switches chose,
  // so that --sauce draws the file as they did.
  for (const std::string switches : {"--9 --font 8x8 --blink", "--font 8x16"}) {
    SCOPED_TRACE(switches);
    ASSERT_EQ(Run("pic.ans -o out.ans --sauce-title T " + switches).status, 0);
    const std::string ansi = ReadText(dir_ / "out.ans");
    auto appended = FindSauce(ByteSpan(reinterpret_cast<const uint8_t*>(ansi.data()), ansi.size()));
    ASSERT_TRUE(appended);
    const bool first = switches[2] == '9';
    EXPECT_EQ(appended->record.tInfoS, first ? "IBM VGA50" : "IBM VGA");
    EXPECT_EQ(appended->record.flags, first ? kSauceNinePixels : kSauceIceColours | kSauceEightPixels);
    ASSERT_EQ(Run("out.ans --sauce -o again.png").status, 0);
    ASSERT_EQ(Run("pic.ans -o direct.png " + switches).status, 0);
    EXPECT_EQ(ReadText(dir_ / "again.png"), ReadText(dir_ / "direct.png"));
  }
}

// A picture that brings a font of its own keeps it, in 16-line cells, whatever --font says; one
// whose font is the VGA's own is drawn in the 8x8 font as asked.
TEST_F(KolconvPng, OwnFontWinsOverTheEightByEight) {
  Spit(dir_ / "pic.ans", kBlinking);
  ASSERT_EQ(Run("pic.ans -o vga.adf").status, 0);
  std::string adf = ReadText(dir_ / "vga.adf");
  ASSERT_EQ(adf.size(), 4289u + 160);
  adf[193 + 0xC4 * 16] = '\xFF';  // the line glyph gets a top row
  Spit(dir_ / "own.adf", adf);

  DecodedImage vga = Draw("vga.adf", "--font 8x8");
  EXPECT_EQ(vga.height, 8);
  DecodedImage own = Draw("own.adf", "--font 8x8");
  EXPECT_EQ(own.height, 16);
  EXPECT_EQ(own.Pixel(0, 0), kYellow);
  EXPECT_EQ(own.Pixel(0, 7), kYellow);
  EXPECT_EQ(own.Pixel(0, 4), kLightRed);
}

// A lone input's image is streamed to standard output as it is drawn; several are kept whole
// to leave in input order.
TEST_F(KolconvPng, ImagesOnStandardOutputAreTheFilesImages) {
  Spit(dir_ / "a.ans", "\x1b[31mred");
  Spit(dir_ / "b.ans", "\x1b[44mblue\r\n\r\nlow");
  ASSERT_EQ(Run("a.ans -o a.png").status, 0);
  ASSERT_EQ(Run("b.ans -o b.png").status, 0);
  const std::string a = ReadText(dir_ / "a.png"), b = ReadText(dir_ / "b.png");
  ASSERT_NE(a, b);
  Outcome one = Run("--to png a.ans");
  EXPECT_EQ(one.status, 0) << one.err;
  EXPECT_EQ(one.out, a);
  Outcome two = Run("-j 2 --to png -q b.ans a.ans");
  EXPECT_EQ(two.status, 0) << two.err;
  EXPECT_EQ(two.out, b + a);
}

}  // namespace
}  // namespace kolbrix
