// A picture's rows are what its file says, else what its cells hold.
#include "formats/picture_rows.h"

#include <gtest/gtest.h>

#include "biosfont/bios_fonts.h"
#include "format_test_support.h"
#include "formats/bin.h"
#include "formats/picture_loader.h"
#include "formats/sauce.h"
#include "formats/xbin.h"

namespace kolbrix {
namespace {

using testing::Bytes;

ByteVector WithRecord(ByteVector file, uint8_t dataType, uint8_t fileType, uint16_t width,
                      uint16_t rows) {
  SauceBytes record = BuildSauceRecord("t", "a", "g", "20240101", uint32_t(file.size()));
  record[1 + 94] = dataType;
  record[1 + 95] = fileType;
  record[1 + 96] = uint8_t(width), record[1 + 97] = uint8_t(width >> 8);
  record[1 + 98] = uint8_t(rows), record[1 + 99] = uint8_t(rows >> 8);
  file.insert(file.end(), record.begin(), record.end());
  return file;
}

// An XBin of `height` rows whose cells end after `filled` rows of text.
ByteVector Xbin(int height, int filled) {
  Picture picture(80);
  for (int row = 1; row <= filled; ++row) picture.At(1, row) = Cell{'x', 0x07};
  ByteVector file;
  EXPECT_TRUE(EncodeXbin(picture, DefaultDacPalette(), BiosFont8x16(), file).ok());
  // A header that counts more rows than the cells fill: the image ends early, as in files
  // whose last rows are blank.
  file[7] = uint8_t(height), file[8] = uint8_t(height >> 8);
  return file;
}

// An iCEDraw file: one letter, then cells of character and attribute 0 up to 200 rows.
ByteVector IdfWithFiller() {
  ByteVector file = {0x04, '1', '.', '4', 0, 0, 0, 0, 79, 0, 21, 0};
  file.insert(file.end(), {'A', 0x07});
  file.insert(file.end(), {1, 0, uint8_t((200 * 80 - 1) & 0xFF), uint8_t((200 * 80 - 1) >> 8), 0, 0});
  file.resize(file.size() + 4096 + 48, 0);
  return file;
}

TEST(PictureRows, TheFileSaysThenTheCells) {
  struct Case {
    const char* name;
    ByteVector file;
    const char* format;
    int rows;
  };
  ByteVector bin(25 * 160, 0);
  for (std::size_t i = 0; i < bin.size(); i += 2) bin[i] = ' ', bin[i + 1] = 0x07;
  bin[0] = 'x';
  const Case cases[] = {
      {"an XBin's header", Xbin(25, 21), "xb", 25},
      {"a BIN's cells, blank rows too", bin, "bin", 25},
      {"a SAUCE record's height", WithRecord(Bytes("\x1B[2JHi"), 1, 1, 80, 5), "ans", 5},
      {"cells below the record's height", WithRecord(Bytes("\x1B[2J\x1B[9HHi"), 1, 1, 80, 5),
       "ans", 9},
      {"no record: the cells", Bytes("\x1B[2J\x1B[3HHi\r\n\r\n"), "ans", 3},
      {"a record of no sane width says nothing", WithRecord(Bytes("Hi"), 1, 1, 8272, 8224), "ans",
       1},
      {"the pixels of a RIPscript record are no rows", WithRecord(Bytes("Hi"), 1, 3, 640, 350),
       "ans", 1},
      {"filler cells of 0 hold nothing", IdfWithFiller(), "idf", 1},
  };
  for (const Case& c : cases) {
    LoadedPicture loaded;
    loaded.palette = DefaultDacPalette();
    ASSERT_TRUE(DecodePicture(c.file, *FormatNamed(c.format), loaded).ok()) << c.name;
    EXPECT_EQ(PictureRows(loaded), c.rows) << c.name;
    // Written back, the picture keeps them, the blank ones too.
    const PictureView sized = SizedView(loaded);
    EXPECT_EQ(WrittenRows(sized), c.rows) << c.name;
    EXPECT_EQ(EncodeBin(sized).size(), std::size_t(c.rows) * std::size_t(sized.width) * 2) << c.name;
  }
}

}  // namespace
}  // namespace kolbrix
