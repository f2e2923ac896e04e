// Pictures larger than the page: the load says so, and a save over the file asks first.
#include <gtest/gtest.h>

#include <fstream>

#include "files/load_command.h"
#include "files/save_command.h"
#include "files_test_support.h"
#include "formats/sauce.h"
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

// A BIN picture `width` columns wide (its SAUCE record says so) and `rows` deep; every cell
// names its column in its character.
ByteVector BinPicture(int width, int rows) {
  ByteVector file;
  for (int row = 1; row <= rows; ++row)
    for (int column = 1; column <= width; ++column) {
      file.push_back(uint8_t('0' + column % 64));
      file.push_back(uint8_t(row == rows ? 0x4F : 0x1E));
    }
  SauceBytes sauce = BuildSauceRecord("t", "a", "g", "20240101", uint32_t(file.size()));
  sauce[1 + 94] = 5;  // BinaryText, FileType = width / 2
  sauce[1 + 95] = uint8_t(width / 2);
  file.insert(file.end(), sauce.begin(), sauce.end());
  return file;
}

void Write(const fs::path& path, const ByteVector& bytes) {
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

TEST(PictureSize, ALargePictureShowsItsTopLeftAndSaysSo) {
  struct Case {
    int width, rows;
    const char* notice;  // empty: none
  };
  for (Case c : {Case{160, 500, "Picture is 160 x 500: the page shows 80 x 400"},
                 Case{80, 401, "Picture is 80 x 401: the page shows 80 x 400"},
                 Case{80, 400, ""}}) {
    Editor e;
    Write(e.work / "BIG.BIN", BinPicture(c.width, c.rows));
    e.Load("BIG.BIN");  // the notice waits for a key: the script ends there
    EXPECT_EQ(e.ScreenText(e.ctx.state.editRows).rfind(c.notice, 0), 0u) << c.width << "x" << c.rows;
    EXPECT_EQ(e.ctx.page->At(80, 1).character, '0' + 80 % 64);
    EXPECT_EQ(e.ctx.page->At(1, 400).attribute, c.rows == 400 ? 0x4F : 0x1E);  // not a mash
    EXPECT_EQ(e.ctx.page->At(1, 401), kBlankCell);
    EXPECT_EQ(e.ctx.cutPicture.has_value(), *c.notice != 0);
  }
}

TEST(PictureSize, SavingOverTheCutFileAsksFirst) {
  const ByteVector original = BinPicture(160, 30);
  struct Case {
    bool confirmOnOverwrite;
    const char* answers;
    bool replaced;
  };
  // The question comes also when overwriting goes without one.
  for (Case c : {Case{true, "yn", false}, Case{true, "yy", true}, Case{false, "n", false},
                 Case{false, "y", true}}) {
    Editor e;
    Write(e.work / "WIDE.BIN", original);
    e.host.Char(13);  // past the notice
    e.Load("WIDE.BIN");
    e.ctx.config.confirmOnOverwrite = c.confirmOnOverwrite;
    e.host.Type("b").Type("wide").Char(13).Type(c.answers);
    e.Save();
    const ByteVector now = ReadBytes(e.work / "WIDE.BIN");
    EXPECT_EQ(now == original, !c.replaced) << c.answers;
    EXPECT_EQ(now.size(), c.replaced ? 30u * 160 : original.size()) << c.answers;  // the page: 80 columns
    EXPECT_EQ(e.ctx.cutPicture.has_value(), !c.replaced) << c.answers;
  }

  Editor e;
  Write(e.work / "WIDE.BIN", original);
  e.host.Char(13);
  e.Load("WIDE.BIN");
  e.host.Type("b").Type("wide").Char(13).Type("y");
  e.Save();  // the script ends at the question
  EXPECT_EQ(e.ScreenText(e.ctx.state.editRows - 1)
                .rfind("The file holds 160 x 30; saving keeps 80 x 400. Replace?  Yes  No ", 0),
            0u)
      << e.ScreenText(e.ctx.state.editRows - 1);
}

TEST(PictureSize, OtherFilesAndSmallPicturesAreNotAsked) {
  Editor e;
  Write(e.work / "WIDE.BIN", BinPicture(160, 30));
  e.host.Char(13);
  e.Load("WIDE.BIN");
  Write(e.work / "OTHER.BIN", BinPicture(80, 3));
  e.host.Type("b").Type("other").Char(13).Type("y");
  e.Save();
  EXPECT_EQ(ReadBytes(e.work / "OTHER.BIN").size(), 30u * 160);
  // A picture that fits forgets the cut one.
  e.Load("OTHER.BIN");
  EXPECT_FALSE(e.ctx.cutPicture);
}

}  // namespace
}  // namespace kolbrix
