// A load makes the page the picture's size; only a picture larger than the largest page is cut,
// says so, and a save over its file asks first.
#include <gtest/gtest.h>

#include <fstream>

#include "biosfont/bios_fonts.h"
#include "files/load_command.h"
#include "files/save_command.h"
#include "files_test_support.h"
#include "formats/picture_loader.h"
#include "formats/sauce.h"
#include "formats/xbin.h"
#include "support/harness.h"

namespace kolbrix {
namespace {

namespace fs = std::filesystem;
using testing::ReadBytes;

struct Editor : testing::Harness {
  fs::path work;
  Editor() {
    Start();
    work = testing::EnterWorkDirectory(*this);
    ctx.config.useSauceInformation = 2;
  }
  void Load(const std::string& name) {
    Run([&](Context& c) { LoadCommand(c, name); });
  }
  void Save() { Run(SaveCommand); }
};

// Every cell names its column in its character; the last row has its own colour.
Picture Numbered(int width, int rows) {
  Picture picture(width);
  for (int row = 1; row <= rows; ++row)
    for (int column = 1; column <= width; ++column)
      picture.At(column, row) = Cell{uint8_t('0' + column % 64), uint8_t(row == rows ? 0x4F : 0x1E)};
  return picture;
}

// A BIN picture `width` columns wide (its SAUCE record says so, for even widths up to 510) and
// `rows` deep.
ByteVector BinPicture(int width, int rows) {
  const Picture picture = Numbered(width, rows);
  const uint8_t* cells = reinterpret_cast<const uint8_t*>(picture.Row(1));
  ByteVector file(cells, cells + std::size_t(width) * std::size_t(rows) * 2);
  SauceBytes sauce = BuildSauceRecord("t", "a", "g", "20240101", uint32_t(file.size()));
  sauce[1 + 94] = 5;  // BinaryText, FileType = width / 2
  sauce[1 + 95] = uint8_t(width / 2);
  file.insert(file.end(), sauce.begin(), sauce.end());
  return file;
}

// XBin gives any width in its header.
ByteVector XbinPicture(int width, int rows) {
  ByteVector file;
  EXPECT_TRUE(EncodeXbin(Numbered(width, rows), DefaultDacPalette(), BiosFont8x16(), file).ok());
  return file;
}

void Write(const fs::path& path, const ByteVector& bytes) {
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

TEST(PictureSize, APictureLoadsWholeOnAPageOfItsSize) {
  struct Case {
    const char* name;
    ByteVector file;
    int width, rows;        // the picture
    int pageRows;           // the page: never fewer than 400 rows
  };
  for (const Case& c : {Case{"WIDE.BIN", BinPicture(160, 500), 160, 500, 500},
                        Case{"LONG.BIN", BinPicture(80, 401), 80, 401, 401},
                        Case{"PAGE.BIN", BinPicture(80, 400), 80, 400, 400},
                        Case{"NARROW.BIN", BinPicture(40, 30), 40, 30, 400},
                        Case{"LARGEST.XB", XbinPicture(1000, 3), 1000, 3, 400}}) {
    Editor e;
    Write(e.work / c.name, c.file);
    e.Load(c.name);
    const PageBuffer& page = *e.ctx.page;
    ASSERT_EQ(page.Width(), c.width) << c.name;
    ASSERT_EQ(page.Rows(), c.pageRows) << c.name;
    EXPECT_EQ(page.At(c.width, 1).character, '0' + c.width % 64) << c.name;
    EXPECT_EQ(page.At(c.width, c.rows), (Cell{uint8_t('0' + c.width % 64), 0x4F})) << c.name;
    EXPECT_EQ(page.At(1, c.rows - 1 > 0 ? c.rows - 1 : 1).attribute, c.rows > 1 ? 0x1E : 0x4F);
    for (int column = 1; column <= c.width; ++column)
      ASSERT_EQ(page.At(column, page.MarginRow()), kBlankCell) << c.name;
    EXPECT_FALSE(e.ctx.cutPicture) << c.name;
    EXPECT_EQ(e.ScreenText(e.ctx.state.editRows).find("Picture is"), std::string::npos) << c.name;
  }
}

TEST(PictureSize, APictureBeyondTheLargestPageShowsItsTopLeftAndSaysSo) {
  struct Case {
    const char* name;
    ByteVector file;
    const char* notice;
    int width, rows;  // the page
  };
  for (const Case& c :
       {Case{"HUGE.XB", XbinPicture(1001, 20), "Picture is 1001 x 20: the page shows 1000 x 400", 1000, 400},
        Case{"DEEP.BIN", BinPicture(80, 10001), "Picture is 80 x 10001: the page shows 80 x 10000", 80,
             10000}}) {
    Editor e;
    Write(e.work / c.name, c.file);
    e.Load(c.name);  // the notice waits for a key: the script ends there
    EXPECT_EQ(e.ScreenText(e.ctx.state.editRows).rfind(c.notice, 0), 0u) << c.name;
    EXPECT_EQ(e.ctx.page->Width(), c.width) << c.name;
    EXPECT_EQ(e.ctx.page->Rows(), c.rows) << c.name;
    EXPECT_EQ(e.ctx.page->At(c.width, 1).character, '0' + c.width % 64) << c.name;
    EXPECT_TRUE(e.ctx.cutPicture) << c.name;
  }
}

TEST(PictureSize, SavingOverTheCutFileAsksFirst) {
  const ByteVector original = XbinPicture(1010, 30);
  struct Case {
    bool confirmOnOverwrite;
    const char* answers;
    bool replaced;
  };
  // The question comes also when overwriting goes without one.
  for (Case c : {Case{true, "yn", false}, Case{true, "yy", true}, Case{false, "n", false},
                 Case{false, "y", true}}) {
    Editor e;
    Write(e.work / "WIDE.XB", original);
    e.host.Char(13);  // past the notice
    e.Load("WIDE.XB");
    e.ctx.config.confirmOnOverwrite = c.confirmOnOverwrite;
    e.host.Type("n").Type("WIDE.XB").Char(13).Type(c.answers);
    e.Save();
    const ByteVector now = ReadBytes(e.work / "WIDE.XB");
    EXPECT_EQ(now == original, !c.replaced) << c.answers;
    LoadedPicture saved;
    ASSERT_TRUE(DecodePicture(now, *FormatNamed("xb"), saved).ok());
    EXPECT_EQ(saved.picture.Width(), c.replaced ? 1000 : 1010) << c.answers;  // the page's
    EXPECT_EQ(e.ctx.cutPicture.has_value(), !c.replaced) << c.answers;
  }

  Editor e;
  Write(e.work / "WIDE.XB", original);
  e.host.Char(13);
  e.Load("WIDE.XB");
  e.host.Type("n").Type("WIDE.XB").Char(13).Type("y");
  e.Save();  // the script ends at the question
  EXPECT_EQ(e.ScreenText(e.ctx.state.editRows - 1)
                .rfind("The file holds 1010 x 30; saving keeps 1000 x 400. Replace?  Yes  No ", 0),
            0u)
      << e.ScreenText(e.ctx.state.editRows - 1);
}

TEST(PictureSize, OtherFilesAndPicturesThatFitAreNotAsked) {
  Editor e;
  Write(e.work / "WIDE.XB", XbinPicture(1010, 30));
  e.host.Char(13);
  e.Load("WIDE.XB");
  Write(e.work / "OTHER.XB", XbinPicture(80, 3));
  e.host.Type("n").Type("OTHER").Char(13).Type("y");
  e.Save();
  LoadedPicture other;
  ASSERT_TRUE(DecodePicture(ReadBytes(e.work / "OTHER.XB"), *FormatNamed("xb"), other).ok());
  EXPECT_EQ(other.picture.Width(), 1000);
  // A picture that fits forgets the cut one.
  e.Load("OTHER.XB");
  EXPECT_FALSE(e.ctx.cutPicture);
  EXPECT_EQ(e.ctx.page->Width(), 1000);  // as saved
}

}  // namespace
}  // namespace kolbrix
