// The BBS colour-code formats: PCBoard, Avatar, WWIV and Renegade.
#include <gtest/gtest.h>

#include <functional>

#include "format_test_support.h"
#include "formats/ansi_reader.h"
#include "formats/avatar.h"
#include "formats/bbs_codes.h"
#include "formats/bin.h"
#include "formats/pcboard.h"
#include "formats/renegade.h"
#include "formats/wwiv.h"

namespace kolbrix {
namespace {

using testing::BlankPage;
using testing::Bytes;
using testing::Text;

using Decoder = std::function<void(ByteSpan, PageBuffer&)>;

// A reader that fills a picture, seen through the page the editor would show.
Decoder On(void (*decode)(ByteSpan, Picture&)) {
  return [decode](ByteSpan file, PageBuffer& page) {
    Picture picture;
    decode(file, picture);
    ShowOnPage(picture, page);
  };
}

// Row 1 as characters and as attributes in hex, up to `columns` cells.
std::string Characters(const PageBuffer& page, int row, int columns) {
  std::string text;
  for (int column = 1; column <= columns; ++column) text += char(page.At(column, row).character);
  return text;
}
std::string Attributes(const PageBuffer& page, int row, int columns) {
  std::string text;
  char hex[4];
  for (int column = 1; column <= columns; ++column) {
    std::snprintf(hex, sizeof hex, "%02X ", page.At(column, row).attribute);
    text += hex;
  }
  return text.substr(0, text.size() - 1);
}

TEST(BbsCodes, AttributeSequences) {
  const std::pair<uint8_t, const char*> cases[] = {
      {0x07, "\x1B[0;37;40m"}, {0x1F, "\x1B[0;1;37;44m"}, {0x8C, "\x1B[0;1;5;31;40m"},
      {0x00, "\x1B[0;30;40m"}, {0xFF, "\x1B[0;1;5;37;47m"}};
  for (const auto& [attribute, sequence] : cases) {
    ByteVector out;
    AppendAttributeSgr(out, attribute);
    EXPECT_EQ(Text(out), sequence) << int(attribute);
  }
}

struct ReadCase {
  const char* name;
  Decoder decode;
  ByteVector file;
  std::string characters;  // row 1 from column 1
  std::string attributes;
};

// Each file starts with its format's clear-screen code, so it is drawn from row 1.
TEST(BbsCodes, ReadersTable) {
  const ReadCase cases[] = {
      {"pcb colours", On(DecodePcb), Bytes("@CLS@A@X1FB@X4ec@x1Fd"), "ABc@x1Fd",
       "07 1F 4E 4E 4E 4E 4E 4E"},
      {"pcb blink background", On(DecodePcb), Bytes("@CLS@@X9Eb"), "b", "9E"},
      {"pcb 00 keeps, FF brings back", On(DecodePcb), Bytes("@CLS@@X1Fa@X00@X20b@XFFc"), "abc",
       "1F 20 1F"},
      {"pcb not codes", On(DecodePcb), Bytes("@CLS@@X1@XG1@CL@@X1Fz"), "@X1@XG1@CL@z",
       "07 07 07 07 07 07 07 07 07 07 07 1F"},
      {"pcb mixed ANSI", On(DecodePcb), Bytes("@CLS@\x1B[1;33mA@X21B\x1B[2CC"), "AB  C",
       "0E 21 07 07 21"},
      {"pcb code cut at the end", On(DecodePcb), Bytes("@CLS@ab@X1"), "ab@X1", "07 07 07 07 07"},
      {"avatar colour and blink", On(DecodeAvatar), Bytes("\x0C" "a\x16\x01\x1E" "b\x16\x02" "c"),
       "abc", "03 1E 9E"},
      {"avatar colour byte is masked", On(DecodeAvatar), Bytes("\x0C\x16\x01\x9F" "d"), "d", "1F"},
      {"avatar repeat", On(DecodeAvatar), Bytes("\x0C\x16\x01\x07\x19\xDB\x04" "x\x19\x16\x01"),
       "\xDB\xDB\xDB\xDBx\x16", "07 07 07 07 07 07"},
      {"avatar moves", On(DecodeAvatar), Bytes("\x0C\x16\x01\x07" "ab\x16\x05\x16\x05" "c\x16\x06" "d"
                                           "\x16\x08\x01\x07" "e"),
       "cbd   e", "07 07 07 07 07 07 07"},
      {"avatar unknown command dropped", On(DecodeAvatar), Bytes("\x0C\x16\x01\x07\x16\x09" "a"), "a",
       "07"},
      {"wwiv hearts", On(DecodeWwiv), Bytes("\x0C" "a\x03" "1b\x03" "4c\x03" "6d\x03" "0e"), "abcde",
       "07 0B 1F 8C 07"},
      {"wwiv heart alone", On(DecodeWwiv), Bytes("\x0C\x03" "x\x03"), "\x03x\x03", "07 07 07"},
      {"renegade codes", On(DecodeRenegade), Bytes("\x1B[2J" "a|15b|17c|02d|23e"), "abcde",
       "07 0F 1F 12 72"},
      {"renegade foreground ends blink", On(DecodeRenegade), Bytes("\x1B[2J\x1B[5ma|14b"), "ab",
       "87 0E"},
      {"renegade not codes", On(DecodeRenegade), Bytes("\x1B[2J|x|1y||15z|"), "|x|1y|z|",
       "07 07 07 07 07 07 0F 0F"},
  };
  for (const ReadCase& c : cases) {
    auto page = BlankPage();
    c.decode(c.file, *page);
    const int n = int(c.characters.size());
    EXPECT_EQ(Characters(*page, 1, n), c.characters) << c.name;
    EXPECT_EQ(Attributes(*page, 1, n), c.attributes) << c.name;
    EXPECT_EQ(page->At(n + 1, 1), kBlankCell) << c.name;
  }
}

TEST(BbsCodes, ReadersTakeCodesCutAcrossBlocks) {
  const ByteVector file = Bytes("@CLS@a@X1Fb@CLS@@X4Ec");
  auto whole = BlankPage();
  On(DecodePcb)(file, *whole);
  for (std::size_t cut = 1; cut < file.size(); ++cut) {
    PcbTranslator translator;
    ByteVector ansi;
    translator.Translate(ByteSpan(file).first(cut), ansi);
    translator.Translate(ByteSpan(file).subspan(cut), ansi);
    translator.Finish(ansi);
    auto page = BlankPage();
    On(DecodeAnsi)(ansi, *page);
    EXPECT_EQ(page->cells, whole->cells) << "cut at " << cut;
  }
}

// A page of three rows: a colour run, a full row, a row with trailing blanks.
std::unique_ptr<PageBuffer> SmallPage() {
  auto page = BlankPage();
  testing::PutText(*page, 1, 1, "Hi", 0x1F);
  testing::PutText(*page, 3, 1, "!", 0x07);
  for (int column = 1; column <= 80; ++column) page->At(column, 2) = Cell{0xDB, 0x04};
  testing::PutText(*page, 1, 3, "x", 0x0E);
  page->At(2, 3) = Cell{0x20, 0x0C};  // a blank keeps only its background
  testing::PutText(*page, 3, 3, "y", 0x0E);
  return page;
}

TEST(BbsCodes, WritersTable) {
  auto page = SmallPage();
  const std::string full80(80, '\xDB');
  struct Case {
    const char* name;
    ByteVector bytes;
    std::string expected;
  };
  const Case cases[] = {
      {"pcb", EncodePcb(*page, 1).bytes, "@CLS@@X1FHi@X07!\r\n@X04" + full80 + "@X0Ex y\r\n"},
      {"pcb no header", EncodePcb(*page, 3).bytes, "@X1FHi@X07!\r\n@X04" + full80 + "@X0Ex y\r\n"},
      {"avatar", EncodeAvatar(*page, 1),
       "\x0C\x16\x01\x1FHi\x16\x01\x07!\r\n\x16\x01\x04\x19\xDB\x50\x16\x01\x0Ex y\r\n"},
      {"wwiv", EncodeWwiv(*page, 1).bytes,
       "\x0C\x03" "4Hi\x03" "0!\r\n\x03" "9" + full80 + "\x03" "2x y\r\n"},
      {"renegade", EncodeRenegade(*page, 1).bytes,
       "\x1B[2J|15|17Hi|07|16!\r\n|04" + full80 + "|14x y\r\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(Text(c.bytes), c.expected) << c.name;
}

TEST(BbsCodes, WritersKeepTextThatLooksLikeACode) {
  auto page = BlankPage();
  testing::PutText(*page, 1, 1, "@X1F@CLS@", 0x07);
  EXPECT_EQ(Text(EncodePcb(*page, 3).bytes), "@@X07X1F@@X07CLS@\r\n");
  testing::PutText(*page, 1, 1, "|15|x      ", 0x07);
  EXPECT_EQ(Text(EncodeRenegade(*page, 3).bytes), "||0715|x\r\n");
  // A full row runs on into the next without a line end: its last cell is followed too.
  page = BlankPage();
  testing::PutText(*page, 1, 1, std::string(79, '-') + "@", 0x07);
  testing::PutText(*page, 1, 2, "X1F", 0x07);
  auto read = BlankPage();
  On(DecodePcb)(EncodePcb(*page, 1).bytes, *read);
  EXPECT_EQ(Characters(*read, 2, 3), "X1F");
  EXPECT_EQ(read->At(80, 1).character, '@');
  // A heart glyph before a digit is no WWIV colour code: the digit stays.
  page = BlankPage();
  testing::PutText(*page, 1, 1, "\x03" "5 \x03" "a", 0x07);
  EXPECT_EQ(Text(EncodeWwiv(*page, 3).bytes), "\x03\x03" "05 \x03" "a\r\n");
  read = BlankPage();
  On(DecodeWwiv)(EncodeWwiv(*page, 1).bytes, *read);
  EXPECT_EQ(Characters(*read, 1, 5), "\x03" "5 \x03" "a");
  page = BlankPage();
  testing::PutText(*page, 1, 1, "\x16\x19\x0C" "a", 0x07);
  EXPECT_EQ(Text(EncodeAvatar(*page, 3)), "\x19\x16\x01\x19\x19\x01\x19\x0C\x01" "a\r\n");
}

// What cannot be said in the format is reported, not hidden.
TEST(BbsCodes, WritersCountTheColoursTheyCannotShow) {
  auto page = BlankPage();
  testing::PutText(*page, 1, 1, "ab", 0x0B);  // one of WWIV's own
  testing::PutText(*page, 3, 1, "cd", 0x4A);  // light green on red: none of WWIV's
  page->At(5, 1) = Cell{0x20, 0x0D};          // a blank on black shows as any colour on black
  testing::PutText(*page, 6, 1, "e", 0x87);
  testing::PutText(*page, 7, 1, "f", 0x00);
  testing::PutText(*page, 8, 1, "g", 0xFF);
  const WwivText wwiv = EncodeWwiv(*page, 3);
  EXPECT_EQ(wwiv.changedCells, 5);
  // PCBoard: only @X codes, and the two cells its 00 and FF cannot colour are counted.
  const PcbText pcb = EncodePcb(*page, 3);
  EXPECT_EQ(pcb.lookAlikes, 2);
  EXPECT_EQ(Text(pcb.bytes).find('\x1B'), std::string::npos);
  EXPECT_NE(Text(pcb.bytes).find("@X07 @XF0 "), std::string::npos) << Text(pcb.bytes);
  EXPECT_EQ(EncodeRenegade(*page, 3).blinkingCells, 2);
  EXPECT_EQ(kWwivColours[std::size_t(NearestWwivColour(0x0A))], 0x02);  // light green: green
  EXPECT_EQ(kWwivColours[std::size_t(NearestWwivColour(0x17))], 0x1F);  // grey on blue
  // Light red is WWIV's only as blinking: plain red rather than blink that was not there.
  EXPECT_EQ(kWwivColours[std::size_t(NearestWwivColour(0x0C))], 0x04);
}

// Written with the home-cursor header, a picture is read back from row 1, as an ANSI one is:
// without any header it would come back a row down.
TEST(BbsCodes, TheHomeHeaderKeepsThePictureOnItsRows) {
  auto page = BlankPage();
  testing::PutText(*page, 1, 1, "top", 0x07);
  testing::PutText(*page, 1, 2, "next", 0x07);
  const std::vector<std::pair<const char*, ByteVector>> written = {
      {"pcb", EncodePcb(*page, 2).bytes}, {"avatar", EncodeAvatar(*page, 2)},
      {"wwiv", EncodeWwiv(*page, 2).bytes}, {"renegade", EncodeRenegade(*page, 2).bytes}};
  const std::vector<Decoder> decoders = {On(DecodePcb), On(DecodeAvatar), On(DecodeWwiv),
                                         On(DecodeRenegade)};
  for (std::size_t i = 0; i < written.size(); ++i) {
    auto read = BlankPage();
    decoders[i](written[i].second, *read);
    EXPECT_EQ(Characters(*read, 1, 3), "top") << written[i].first;
    EXPECT_EQ(Characters(*read, 2, 4), "next") << written[i].first;
  }
}

TEST(BbsCodes, WwivByContent) {
  EXPECT_TRUE(LooksLikeWwiv(Bytes("\x0C\x03" "1Hello")));
  EXPECT_FALSE(LooksLikeWwiv(Bytes("\x1B[2J\x03" "1Hello")));  // ANSI, with a heart glyph
  EXPECT_FALSE(LooksLikeWwiv(Bytes("I \x03 you")));
}

// Rows 1..399 of random cells come back, but for the foreground of blanks; characters the ANSI
// reader takes as control codes, and each format's own code characters, are left out.
TEST(BbsCodes, RoundTrips) {
  const std::string control("\x00\x08\x09\x0A\x0C\x0D\x1A\x1B", 8);
  struct Case {
    const char* name;
    std::function<ByteVector(const PageBuffer&)> encode;
    Decoder decode;
    std::string excluded;
    uint8_t attributeMask;
  };
  const Case cases[] = {
      {"pcb", [](const PageBuffer& p) { return EncodePcb(p, 1).bytes; }, On(DecodePcb), control, 0xFF},
      {"avatar", [](const PageBuffer& p) { return EncodeAvatar(p, 1); }, On(DecodeAvatar), control,
       0xFF},
      {"renegade", [](const PageBuffer& p) { return EncodeRenegade(p, 1).bytes; }, On(DecodeRenegade),
       control, 0x7F},
  };
  for (const Case& c : cases) {
    for (uint32_t seed = 1; seed <= 8; ++seed) {
      auto page = BlankPage();
      testing::FillRandom(*page, 1, 399, seed, c.excluded);
      auto read = BlankPage();
      c.decode(c.encode(*page), *read);
      for (int row = 1; row <= 399; ++row)
        for (int column = 1; column <= kPageColumns; ++column) {
          Cell w = page->At(column, row);
          const Cell g = read->At(column, row);
          // PCBoard's 00 and FF are codes of their own: such cells come as blanks of their
          // background.
          if (std::string(c.name) == "pcb" && (w.attribute == 0x00 || w.attribute == 0xFF))
            w.character = 0x20;
          const std::string where = std::string(c.name) + " seed " + std::to_string(seed) +
                                    " at " + std::to_string(column) + "," + std::to_string(row);
          ASSERT_EQ(g.character, w.character) << where;
          if (w.character == 0x20)
            ASSERT_EQ(g.attribute & 0x70, w.attribute & 0x70) << where;
          else
            ASSERT_EQ(g.attribute, w.attribute & c.attributeMask) << where;
        }
    }
  }
  // WWIV's ten colours come back as themselves.
  auto page = BlankPage();
  for (int column = 1; column <= 80; ++column)
    page->At(column, 1) = Cell{uint8_t('A' + column % 26), kWwivColours[std::size_t(column % 10)]};
  auto read = BlankPage();
  On(DecodeWwiv)(EncodeWwiv(*page, 1).bytes, *read);
  EXPECT_EQ(Characters(*read, 1, 80), Characters(*page, 1, 80));
  EXPECT_EQ(Attributes(*read, 1, 80), Attributes(*page, 1, 80));
}

// Real files: the PCBoard twin of a BIN picture holds the same cells in the same rows; the
// Renegade twin of an ANSI picture the
// same characters; the Avatar files leave none of their code bytes on the page.
TEST(BbsCodesCorpus, LoadWithoutGarbage) {
  if (testing::CorpusDir().empty()) GTEST_SKIP() << "no corpus";
  const auto dir = testing::CorpusDir();
  auto read = [&](const char* name, const Decoder& decode) {
    auto page = BlankPage();
    decode(testing::ReadBytes((dir / name).string()), *page);
    return page;
  };
  auto pcb = read("pcb/ansilove__ansilove__bs-alove.pcb", On(DecodePcb));
  auto bin = BlankPage();
  On(DecodeBin)(testing::ReadBytes((dir / "bin/ansilove__ansilove__bs-alove.bin").string()), *bin);
  ASSERT_EQ(FindLastUsedRow(*bin), 59);
  // From row 40 on both hold a SAUCE record drawn as cells, which the PCBoard file colours with
  // @X00, a code PCBoard itself reads as "keep the colour".
  for (int row = 1; row <= 39; ++row)
    for (int column = 1; column <= 80; ++column) {
      const Cell p = pcb->At(column, row), b = bin->At(column, row);
      ASSERT_EQ(p.character, b.character) << column << "," << row;
      if (b.character != 0x20) {
        ASSERT_EQ(p.attribute, b.attribute) << column << "," << row;
      }
    }

  auto renegade = read("pip/mkrueger__icy_tools__Members01.an1", On(DecodeRenegade));
  auto ansi = read("ans/mkrueger__icy_tools__Members01.ans", On(DecodeAnsi));
  int differing = 0;
  for (int row = 1; row <= kPictureRows; ++row)
    for (int column = 1; column <= 80; ++column)
      differing += renegade->At(column, row).character != ansi->At(column, row).character;
  EXPECT_EQ(differing, 0);
  EXPECT_GT(FindLastUsedRow(*renegade), 20);

  for (const char* name : {"avt/bricas__image-textmode__GRMAIN.AVT", "avt/mkrueger__icy_tools__parrot2.avt"}) {
    auto page = read(name, On(DecodeAvatar));
    int coloured = 0;
    for (const Cell& cell : page->cells) {
      ASSERT_NE(cell.character, 0x16) << name;
      ASSERT_NE(cell.character, 0x19) << name;
      coloured += cell.attribute != 0x07;
    }
    EXPECT_GT(coloured, 100) << name;
    EXPECT_GT(FindLastUsedRow(*page), 15) << name;
    EXPECT_LT(FindLastUsedRow(*page), 60) << name;
  }
}

}  // namespace
}  // namespace kolbrix
