/*
 * Saves canvases to a temporary folder, loads them back and compares the two, for the ANSI, BIN,
 * XBin and ADF formats. Drawn builds the picture, and WriteBytes stores raw bytes that did not
 * come from the writer. The other tests ask which sizes a format holds, which format a path gets,
 * how many rows come back and how backups are named.
 */
#include "net/canvas_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "net_test_support.h"

namespace kolbrix {
namespace {

using testing::TempFolder;

CanvasDocument Drawn(int columns, int rows) {
  CanvasDocument document = BlankCanvas(columns, rows);
  // About one cell in five is set. At x = 17, y = 2 the sum is 119 + 6 = 125, so the cell gets
  // character 0xB3 and attribute 274, cut to 8 bits as 0x12.
  for (int y = 0; y < rows; ++y)
    for (int x = 0; x < columns; ++x)
      if ((x * 7 + y * 3) % 5 == 0) document.Put(x, y, Cell{uint8_t(0xB0 + (x + y) % 4), uint8_t(x * 16 + y)});
  // Something in the last row, so that the file's used rows are the canvas's rows.
  document.Put(columns - 1, rows - 1, Cell{'Z', 0x4E});
  document.title = "A title of thirty-three characters";
  document.author = "caf\xC3\xA9";  // UTF-8 on the wire, code page 437 in the file
  document.group = "blocktronics";
  document.comments = "first line\nsecond line";
  document.fontName = "IBM VGA";
  return document;
}

// Binary mode keeps \r\n as given on every platform. The stream is a temporary, so the file is
// flushed and closed when the statement ends, before a test loads it.
void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

TEST(CanvasFile, KeepsCellsTextsAndFlagsInEveryFormat) {
  struct Case {
    const char* name;
    CanvasFileFormat format;
    int columns;
    bool iceColours;
    bool nine;
  };
  const Case cases[] = {
      {"art.ans", CanvasFileFormat::kAnsi, 80, true, true},
      {"art.ans", CanvasFileFormat::kAnsi, 80, false, false},
      {"art.bin", CanvasFileFormat::kBin, 160, true, false},
      {"art.xb", CanvasFileFormat::kXbin, 133, false, true},
      {"art.bin", CanvasFileFormat::kBin, 80, false, true},
      {"art.xb", CanvasFileFormat::kXbin, 200, true, false},
      {"art.adf", CanvasFileFormat::kAdf, 80, true, false},
  };
  // All cases share the folder, so a repeated name such as art.ans also tests saving over an older
  // file.
  TempFolder folder;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.columns));
    CanvasDocument document = Drawn(c.columns, 30);
    document.iceColours = c.iceColours;
    document.use9pxFont = c.nine;
    if (c.format == CanvasFileFormat::kXbin || c.format == CanvasFileFormat::kAdf)
      document.palette[3 * 4] = 17;  // colour 4's red: these formats carry a palette
    ASSERT_TRUE(FormatHoldsCanvas(c.format, c.columns, 30));
    const std::string path = folder.File(c.name);
    ASSERT_TRUE(SaveCanvasFile(path, document, c.format).ok());
    CanvasDocument back;
    ASSERT_TRUE(LoadCanvasFile(path, c.format, back).ok());
    // The size is asserted first because the loop below reads every cell by the document's own
    // coordinates.
    ASSERT_EQ(back.Columns(), c.columns);
    ASSERT_EQ(back.Rows(), 30);
    for (int y = 0; y < 30; ++y)
      for (int x = 0; x < c.columns; ++x) ASSERT_EQ(back.At(x, y), document.At(x, y)) << x << "," << y;
    EXPECT_EQ(back.title, document.title);
    EXPECT_EQ(back.author, document.author);
    EXPECT_EQ(back.group, document.group);
    EXPECT_EQ(back.comments, document.comments);
    // A record of an XBin or ADF picture has no letter spacing, ADF no blink either.
    const bool spacingKept = c.format == CanvasFileFormat::kAnsi || c.format == CanvasFileFormat::kBin;
    EXPECT_EQ(back.use9pxFont, spacingKept && c.nine);
    if (c.format != CanvasFileFormat::kAdf) {
      EXPECT_EQ(back.iceColours, c.iceColours);
    }
    // For ANSI and BIN nothing touched the palette, so this asks that loading leaves the same
    // default that BlankCanvas gives.
    EXPECT_EQ(back.palette, document.palette);
  }
}

TEST(CanvasFile, FormatsHoldTheSizesTheyCanWriteBack) {
  EXPECT_TRUE(FormatHoldsCanvas(CanvasFileFormat::kAnsi, 80, 5000));
  EXPECT_FALSE(FormatHoldsCanvas(CanvasFileFormat::kAnsi, 81, 25));  // the writer keeps 80
  EXPECT_FALSE(FormatHoldsCanvas(CanvasFileFormat::kAdf, 160, 25));
  // 510 columns are 255 pairs, the most one byte can count; 512 would need 256.
  EXPECT_TRUE(FormatHoldsCanvas(CanvasFileFormat::kBin, 510, 25));
  EXPECT_FALSE(FormatHoldsCanvas(CanvasFileFormat::kBin, 161, 25));  // the record counts pairs
  EXPECT_FALSE(FormatHoldsCanvas(CanvasFileFormat::kBin, 512, 25));
  EXPECT_TRUE(FormatHoldsCanvas(CanvasFileFormat::kXbin, 4096, 100));
  EXPECT_FALSE(FormatHoldsCanvas(CanvasFileFormat::kXbin, 0, 100));
  EXPECT_EQ(CanvasFileFormatFor("a/B.XB"), CanvasFileFormat::kXbin);
  EXPECT_EQ(CanvasFileFormatFor("noextension"), CanvasFileFormat::kAnsi);
  EXPECT_EQ(CanvasFileFormatFor("x.pcb"), std::nullopt);  // read as PCBoard, never written so
}

TEST(CanvasFile, AnsiStartsAtTheTopRowAsThePeersReadIt) {
  TempFolder folder;
  const std::string path = folder.File("plain.ans");
  // There is no record here, so the row count comes from the text alone. Bold adds 8 to red, which
  // is 4 in the attribute, giving 0x0C.
  WriteBytes(path, "AB\r\n\x1B[1;31mC");
  CanvasDocument document;
  ASSERT_TRUE(LoadCanvasFile(path, CanvasFileFormat::kAnsi, document).ok());
  EXPECT_EQ(document.Rows(), 2);
  EXPECT_EQ(document.At(0, 0).character, 'A');
  EXPECT_EQ(document.At(0, 1), (Cell{'C', 0x0C}));
}

TEST(CanvasFile, RowsOfTheRecordOutlastBlankRows) {
  TempFolder folder;
  const std::string path = folder.File("tall.ans");
  // Only row 0 is drawn, so the other 39 rows can come back only through the saved record.
  CanvasDocument document = BlankCanvas(80, 40);
  document.Put(0, 0, Cell{'x', 7});
  ASSERT_TRUE(SaveCanvasFile(path, document, CanvasFileFormat::kAnsi).ok());
  CanvasDocument back;
  ASSERT_TRUE(LoadCanvasFile(path, CanvasFileFormat::kAnsi, back).ok());
  EXPECT_EQ(back.Rows(), 40);
}

TEST(CanvasFile, BackupNamesCarryTheTime) {
  std::tm when{};
  when.tm_year = 2026 - 1900;
  when.tm_mon = 0;
  when.tm_mday = 2;
  when.tm_hour = 15;
  when.tm_min = 4;
  when.tm_sec = 5;
  // -1 lets mktime work out daylight saving for the local zone, so the hour stays 15 wherever the
  // test runs.
  when.tm_isdst = -1;
  const std::time_t time = std::mktime(&when);
  EXPECT_EQ(BackupPathFor("dir/art.ans", time), "dir/art.20260102-150405.ans");
  // The dot in the folder name must not be taken for the start of an extension.
  EXPECT_EQ(BackupPathFor("dir.v2/art", time), "dir.v2/art.20260102-150405");
}

}  // namespace
}  // namespace kolbrix
