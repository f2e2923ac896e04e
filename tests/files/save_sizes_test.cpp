// Saving a page of another size than 80 x 400: ANSI, ASCII, BIN and XBin keep it whole with
// the SAUCE record's width and rows, the 80-column formats ask before they cut a wider page,
// the exports write the page's size, and the DOS program refuses a page wider than its console.
#include <gtest/gtest.h>

#include "files/save_command.h"
#include "files_test_support.h"
#include "formats/picture_loader.h"
#include "formats/sauce.h"
#include "formats/source_export.h"
#include "support/harness.h"

namespace kolbrix {
namespace {

namespace fs = std::filesystem;
using testing::ReadBytes;

struct Editor : testing::Harness {
  fs::path work;
  Editor(int width, int rows) {
    Start();
    work = testing::EnterWorkDirectory(*this);
    ctx.config.useSauceInformation = 2;
    ctx.page->Resize(width, rows);
    // The far corners and a cell in the middle.
    ctx.page->At(1, 1) = Cell{'a', 0x1E};
    ctx.page->At(width, 1) = Cell{'b', 0x2F};
    ctx.page->At(width, rows) = Cell{'c', 0x4A};
    ctx.page->At(1, rows) = Cell{'d', 0x07};
    ctx.page->At((width + 1) / 2, (rows + 1) / 2) = Cell{'m', 0x5B};
  }
  // ALT-S, the format's key, then `keys` (a name, answers) as typed.
  void Save(char format, const std::string& keys) {
    host.Extended(kScanAltS).Char(uint8_t(format)).Type(keys);
    RunLoop();
  }
  // The name, with the SAUCE form's three answers.
  static std::string WithRecord(const std::string& name) { return name + "\rNAME\rGROUP\rTITLE\r"; }
  LoadedPicture Read(const std::string& name) const {
    LoadedPicture loaded;
    EXPECT_TRUE(LoadPicture((work / name).string(), FormatForName(name), loaded).ok()) << name;
    return loaded;
  }
};

// Every cell of the page's picture rows in the picture read back, blank where it has none.
void ExpectSameCells(const PageBuffer& page, const Picture& picture, const std::string& name) {
  ASSERT_EQ(picture.Width(), page.Width()) << name;
  for (int row = 1; row <= page.Rows(); ++row)
    for (int column = 1; column <= page.Width(); ++column)
      ASSERT_EQ(picture.Get(column, row), page.At(column, row)) << name << " " << column << "," << row;
}

TEST(SaveSizes, AnsiAsciiBinAndXbinKeepAnySizeWithTheRecordsWidthAndRows) {
  struct Case {
    int width, rows;
    char format;
    const char* name;
  };
  for (const Case& c : {Case{160, 3000, 'a', "WIDE.ANS"}, Case{160, 3000, 'b', "WIDE.BIN"},
                        Case{160, 3000, 'n', "WIDE.XB"}, Case{1000, 450, 'n', "HUGE.XB"},
                        Case{40, 1200, 'a', "NARROW.ANS"}, Case{40, 1200, 'b', "NARROW.BIN"},
                        Case{333, 400, 'a', "ODD.ANS"}}) {
    Editor e(c.width, c.rows);
    e.ctx.config.useSauceInformation = c.format == 'n' ? 2 : 1;  // XBin gives its size itself
    e.Save(c.format, c.format == 'n' ? std::string(c.name) + "\r" : Editor::WithRecord(c.name));
    const LoadedPicture read = e.Read(c.name);
    ExpectSameCells(*e.ctx.page, read.picture, c.name);
    EXPECT_EQ(FindLastUsedRow(read.picture), c.rows) << c.name;
    if (c.format != 'n') {
      ASSERT_TRUE(read.sauce) << c.name;
      EXPECT_EQ(SauceColumns(read.sauce->record), c.width) << c.name;
      if (c.format == 'a') {
        EXPECT_EQ(read.sauce->record.tInfo2, c.rows) << c.name;
      }
    }
  }

  // ASCII: a line of the page's characters but the last, or all of them with the option.
  for (bool last : {false, true}) {
    Editor e(120, 3);
    e.ctx.config.save80thColumnInAscii = last;
    e.Save('i', "WIDE.ASC\r");
    const std::vector<uint8_t> bytes = ReadBytes(e.work / "WIDE.ASC");
    const std::size_t line = last ? 120 : 119;
    ASSERT_EQ(bytes.size(), 3 * (line + 2));
    EXPECT_EQ(bytes[line - 1], last ? 'b' : ' ');
    EXPECT_EQ(bytes[2 * (line + 2) + line - 1], last ? 'c' : ' ');
  }
}

TEST(SaveSizes, WithoutARecordThatCanGiveTheWidthTheSaveSaysSo) {
  struct Case {
    int width;
    char format;
    uint8_t useSauce;  // 1 enabled, 2 disabled
    const char* line;  // what the prompt row says, empty for nothing
  };
  for (const Case& c :
       {Case{160, 'a', 2, "Saved: without a SAUCE record it reads back 80 columns wide, not 160"},
        Case{40, 'b', 2, "Saved: without a SAUCE record it reads back 80 columns wide, not 40"},
        Case{600, 'b', 1, "Saved: a BIN's SAUCE record cannot give 600 columns (even widths up"},
        Case{161, 'b', 1, "Saved: a BIN's SAUCE record cannot give 161 columns"},
        Case{80, 'a', 2, ""}, Case{160, 'a', 1, ""}, Case{160, 'n', 2, ""}}) {
    Editor e(c.width, 30);
    e.ctx.config.useSauceInformation = c.useSauce;
    // The script ends at the line, which waits for a key, after the form's answers.
    e.host.Extended(kScanAltS).Char(uint8_t(c.format))
        .Type(c.useSauce == 1 ? Editor::WithRecord("PIC") : "PIC\r");
    e.RunLoop();
    const std::string row = e.ScreenText(e.ctx.state.editRows - 1);
    if (*c.line) {
      EXPECT_EQ(row.rfind(c.line, 0), 0u) << row;
    } else {
      EXPECT_EQ(row.find("Saved:"), std::string::npos) << c.width << " " << c.format << ": " << row;
    }
  }
}

TEST(SaveSizes, EightyColumnFormatsAskBeforeCuttingAWiderPage) {
  struct Case {
    char format;
    const char* name;
    const char* formatName;
  };
  for (const Case& c : {Case{'d', "PIC.ADF", "ADF"}, Case{'r', "PIC.AN1", "Renegade"},
                        Case{'o', "PIC.PCB", "PCBoard"}, Case{'w', "PIC.WWV", "WWIV"},
                        Case{'v', "PIC.AVT", "Avatar"}}) {
    Editor asked(200, 50);
    asked.Save(c.format, "");  // the script ends at the question
    EXPECT_EQ(asked.ScreenText(asked.ctx.state.editRows - 1)
                  .rfind(std::string("A 200-column page: ") + c.formatName +
                             " keeps the left 80, cuts 120. Save?  Yes  No ",
                         0),
              0u)
        << asked.ScreenText(asked.ctx.state.editRows - 1);

    Editor no(200, 50);
    no.Save(c.format, std::string("n") + "PIC\r");
    EXPECT_FALSE(fs::exists(no.work / c.name)) << c.name;
    EXPECT_EQ(no.ctx.page->Width(), 200) << c.name;

    Editor yes(200, 50);
    yes.Save(c.format, std::string("y") + "PIC\r ");  // the space: past WWIV's colour note
    ASSERT_TRUE(fs::exists(yes.work / c.name)) << c.name;
    const LoadedPicture read = yes.Read(c.name);
    EXPECT_EQ(read.picture.Width(), 80) << c.name;
    EXPECT_EQ(read.picture.Get(1, 1).character, 'a') << c.name;
    EXPECT_EQ(read.picture.Get(80, 50), kBlankCell) << c.name;
    EXPECT_EQ(yes.ctx.page->Width(), 200) << "the page keeps its columns";
  }

  // A narrower page is saved padded to 80 columns, without a question.
  Editor narrow(50, 20);
  narrow.Save('d', "PIC\r");
  const LoadedPicture read = narrow.Read("PIC.ADF");
  EXPECT_EQ(read.picture.Width(), 80);
  EXPECT_EQ(read.picture.Get(50, 20).character, 'c');
  EXPECT_EQ(read.picture.Get(51, 20), kBlankCell);
}

TEST(SaveSizes, ExportsWriteThePagesSizeAndTheDosProgramRefusesAWidePage) {
  Editor e(120, 30);
  e.Save('c', "PIC\rPIC\r");
  const std::vector<uint8_t> c = ReadBytes(e.work / "PIC.CPP");
  const std::string text(c.begin(), c.end());
  EXPECT_NE(text.find("#define PIC_WIDTH 120\r\n#define PIC_DEPTH 30\r\n#define PIC_LENGTH 7200\r\n"),
            std::string::npos);
  EXPECT_EQ(c, EncodeC(*e.ctx.page, "PIC", PageSize{120, 30}));
  // 3600 cells, the last one ending the array.
  EXPECT_NE(text.find("'c', 0x4A};"), std::string::npos);

  Editor x(81, 10);
  x.Save('x', "\rPIC\r");  // the script ends at the refusal, which waits for a key
  EXPECT_EQ(x.ScreenText(x.ctx.state.editRows - 1)
                .rfind("Not saved: the page is 81 columns wide, over the 80 a DOS console shows", 0),
            0u)
      << x.ScreenText(x.ctx.state.editRows - 1);
  EXPECT_FALSE(fs::exists(x.work / "PIC.EXE"));

  // A page of 80 columns of any length is a program as ever, within its size limit.
  Editor ok(80, 600);
  ok.Save('x', "\rPIC\r");
  EXPECT_TRUE(fs::exists(ok.work / "PIC.EXE"));
}

}  // namespace
}  // namespace kolbrix
