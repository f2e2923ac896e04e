// The C, Pascal, assembler and executable exports.
#include <gtest/gtest.h>

#include "format_test_support.h"
#include "formats/ansi_writer.h"
#include "formats/exe_export.h"
#include "formats/picture_writers.h"
#include "formats/source_export.h"
#include "page/palette_font.h"

namespace kolbrix {
namespace {

using testing::BlankPage;
using testing::Text;

EncodedPicture Encoded(const PictureWriter& writer, PictureView picture, const WriteOptions& options) {
  return writer.encode(picture, Palette{}, Font{}, options);
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
    lines.push_back(text.substr(start, end - start));
  lines.push_back(text.substr(start));  // after the last line end; empty when it ends in one
  return lines;
}

TEST(SourceExport, C) {
  auto page = BlankPage();
  page->At(1, 400) = Cell{'\'', 0x1F};
  page->At(80, 400) = Cell{'Z', 0xAB};
  auto lines = Lines(Text(EncodeC(*page, "PIC")));
  ASSERT_EQ(lines.size(), 6u + 1 + 5333);
  EXPECT_EQ(lines[0], "/* Kolbrix C Screen Image */");
  EXPECT_EQ(lines[1], "");
  EXPECT_EQ(lines[2], "#define PIC_WIDTH 80");
  EXPECT_EQ(lines[3], "#define PIC_DEPTH 400");
  EXPECT_EQ(lines[4], "#define PIC_LENGTH 64000");
  EXPECT_EQ(lines[5], "unsigned char PIC [] =  {");
  std::string entry = "' ', 0x07,  ";
  EXPECT_EQ(lines[6], "    " + entry + entry + entry + entry + entry);
  EXPECT_EQ(lines[7], "    " + entry + entry + entry + entry + entry + entry);
  // Cell 31921 (row 400, column 1) is entry 4 of its line.
  EXPECT_NE(Text(EncodeC(*page, "PIC")).find("0x27, 0x1F,  "), std::string::npos);
  EXPECT_EQ(lines.back(), "    " + entry + entry + "'Z', 0xAB};");
}

// What a literal between apostrophes cannot carry in every compiler goes as its number: the
// language's own escapes, control codes that end a line, bytes above 127.
TEST(SourceExport, CharactersALiteralCannotCarryAreNumbers) {
  const struct {
    uint8_t character;
    const char *c, *pascal, *assembler;
  } cases[] = {
      {'A', "'A', 0x07", "'A', #7", "'A', 7"},
      {'\\', "0x5C, 0x07", "'\\', #7", "'\\', 7"},
      {'"', "'\"', 0x07", "'\"', #7", "'\"', 7"},
      {'\'', "0x27, 0x07", "'''', #7", "39, 7"},
      {0x00, "0x00, 0x07", "#0, #7", "0, 7"},
      {0x0A, "0x0A, 0x07", "#10, #7", "10, 7"},
      {0x0D, "0x0D, 0x07", "#13, #7", "13, 7"},
      {0x1B, "0x1B, 0x07", "#27, #7", "27, 7"},
      {0x7F, "0x7F, 0x07", "#127, #7", "127, 7"},
      {0xDB, "0xDB, 0x07", "#219, #7", "219, 7"},
  };
  for (const auto& c : cases) {
    auto page = BlankPage();
    page->At(1, 1) = Cell{c.character, 0x07};
    EXPECT_EQ(Lines(Text(EncodeC(*page, "PIC")))[6].substr(4, std::string(c.c).size()), c.c)
        << int(c.character);
    EXPECT_EQ(Lines(Text(EncodePascal(*page, "PIC")))[7].substr(0, std::string(c.pascal).size()),
              c.pascal)
        << int(c.character);
    EXPECT_EQ(Lines(Text(EncodeAsm(*page, "PIC")))[5].substr(5, std::string(c.assembler).size()),
              c.assembler)
        << int(c.character);
  }
}

TEST(SourceExport, Pascal) {
  auto page = BlankPage();
  page->At(2, 1) = Cell{'\'', 0x1F};
  auto lines = Lines(Text(EncodePascal(*page, "PIC")));
  ASSERT_EQ(lines.size(), 7u + 6400 + 1);
  EXPECT_EQ(lines[0], "{ Kolbrix Pascal Screen Image }");
  EXPECT_EQ(lines[1], "");
  EXPECT_EQ(lines[2], "Const ");
  EXPECT_EQ(lines[3], "  PIC_WIDTH = 80;");
  EXPECT_EQ(lines[4], "  PIC_DEPTH = 400;");
  EXPECT_EQ(lines[5], "  PIC_LEGTH = 64000;");
  EXPECT_EQ(lines[6], "  PIC : Array[1..64000] of Char = (");
  EXPECT_EQ(lines[7], "' ', #7,'''', #31,' ', #7,' ', #7,' ', #7,");
  EXPECT_EQ(lines[7 + 6399], "' ', #7,' ', #7,' ', #7,' ', #7,' ', #7);");
  EXPECT_EQ(lines.back(), "");  // the file ends with a line end
}

TEST(SourceExport, Assembler) {
  auto page = BlankPage();
  page->At(1, 1) = Cell{'\'', 0x1F};
  page->At(80, 400) = Cell{0xDB, 200};
  const std::string text = Text(EncodeAsm(*page, "PIC"));
  auto lines = Lines(text);
  ASSERT_EQ(lines.size(), 5u + 3556);
  EXPECT_EQ(lines[0], "; Kolbrix ASM Screen Image ");
  EXPECT_EQ(lines[1], "PIC_WIDTH EQU 80");
  EXPECT_EQ(lines[2], "PIC_DEPTH EQU 400");
  EXPECT_EQ(lines[3], "PIC_LENGTH EQU 64000");
  EXPECT_EQ(lines[4], "PIC:");
  EXPECT_EQ(lines[5], "DB   39, 31,' ', 7,' ', 7,' ', 7,' ', 7,' ', 7,' ', 7,' ', 7,' ', 7");
  EXPECT_EQ(lines.back(), "DB   ' ', 7,' ', 7,' ', 7,' ', 7,219, 200");
  // Each DB line stands alone: none ends in a comma.
  for (std::size_t i = 5; i < lines.size(); ++i) ASSERT_NE(lines[i].back(), ',') << i;
}

TEST(SourceExport, IdentifierLength) {
  auto page = BlankPage();
  for (const char* row : {"c", "pas", "asm"}) {
    const PictureWriter& writer = *WriterNamed(row);
    // Written into the source as it is: a name no language takes would break it.
    for (const char* name : {"", "P", "ABCDEFGHIJKLMNOPQRSTU", "MY PIC", "9LIVES", "A*/B"}) {
      const EncodedPicture encoded = Encoded(writer, *page, {.identifier = name});
      EXPECT_EQ(encoded.error, "the identifier must be 2 to 20 letters, digits and _, not first a "
                               "digit") << row << name;
      EXPECT_TRUE(encoded.bytes.empty()) << row << name;
    }
    EXPECT_TRUE(Encoded(writer, *page, {.identifier = "PI"}).error.empty()) << row;
    EXPECT_TRUE(Encoded(writer, *page, {.identifier = "ABCDEFGHIJKLMNOPQRST"}).error.empty()) << row;
  }
  EXPECT_EQ(Encoded(*WriterNamed("pas"), *page, {.identifier = "PI"}).bytes, EncodePascal(*page, "PI"));
}

TEST(ExeExport, StubsAndData) {
  struct Case {
    ExeStub stub;
    ByteVector bytes;
  };
  const Case cases[] = {
      // MOV SI,010Fh; MOV CX,100; CLD; LODSB; INT 29h; DEC CX; JNZ; INT 20h
      {ExeStub::kFast, {0xBE, 0x0F, 0x01, 0xB9, 0x64, 0x00, 0xFC, 0xAC, 0xCD, 0x29, 0x49, 0x75,
                        0xFA, 0xCD, 0x20}},
      // MOV AH,40h; MOV BX,1; MOV CX,100; MOV DX,010Fh; INT 21h; INT 20h
      {ExeStub::kDosWrite, {0xB4, 0x40, 0xBB, 0x01, 0x00, 0xB9, 0x64, 0x00, 0xBA, 0x0F, 0x01,
                            0xCD, 0x21, 0xCD, 0x20}},
  };
  ByteVector data(100, 'a');
  for (const Case& c : cases) {
    auto program = EncodeExe(data, c.stub);
    ASSERT_TRUE(program);
    ASSERT_EQ(program->size(), 115u);
    EXPECT_EQ(ByteVector(program->begin(), program->begin() + 15), c.bytes);
    EXPECT_TRUE(std::equal(data.begin(), data.end(), program->begin() + 15));
  }
  EXPECT_EQ((*EncodeExe(data))[1], 0x40) << "the DOS write is the default";
}

// The program is loaded at 0x100 of one 64 KB segment, with the stack at its top: the stub and
// the data must leave 256 bytes for it below the word DOS pushes at 0xFFFE.
TEST(ExeExport, DataThatWouldOverrunTheStackIsRefused) {
  EXPECT_EQ(kViewerDataLimit, 0xFFFEu - 256 - 0x100 - 15);
  for (ExeStub stub : {ExeStub::kFast, ExeStub::kDosWrite}) {
    ByteVector longest(kViewerDataLimit, 'b');
    auto program = EncodeExe(longest, stub);
    ASSERT_TRUE(program);
    EXPECT_LE(0x100 + program->size(), 0xFFFEu - 256);
    EXPECT_EQ(stub == ExeStub::kFast ? (*program)[4] : (*program)[6], kViewerDataLimit & 0xFF);
    longest.push_back('c');
    EXPECT_FALSE(EncodeExe(longest, stub));
    EXPECT_FALSE(EncodeExe(ByteVector(65535, 'd'), stub));
  }
}

TEST(ExeExport, EmptyDataTypesNothing) {
  auto program = EncodeExe({}, ExeStub::kFast);
  ASSERT_TRUE(program);
  ASSERT_EQ(program->size(), 15u);
  // The count stays 0, and a short jump from offset 8 lands on the INT 20h at offset 13.
  EXPECT_EQ((*program)[4], 0x00);
  EXPECT_EQ((*program)[6], 0xEB);
  EXPECT_EQ(8 + (*program)[7], 13);
  EXPECT_EQ((*program)[13], 0xCD);
  EXPECT_EQ((*program)[14], 0x20);
  // One DOS write of 0 bytes writes nothing.
  program = EncodeExe({}, ExeStub::kDosWrite);
  ASSERT_TRUE(program);
  EXPECT_EQ((*program)[6], 0x00);
  EXPECT_EQ((*program)[7], 0x00);
}

// The fast stub types the ANSI file's bytes; the DOS write leaves out the line-wrap switch,
// which DOS consoles do not need and DOSBox's prints as text.
TEST(ExeExport, WritesThePagesAnsiStream) {
  auto page = BlankPage();
  testing::PutText(*page, 1, 1, "Hi", 0x0E);
  struct Case {
    ExeStub stub;
    uint8_t method;
    ByteVector ansi;
  };
  ByteVector clearOnly = EncodeAnsi(*page, 1);
  const std::string wrap = "\x1B[?7h";
  ASSERT_EQ(Text(clearOnly).substr(4, 5), wrap);
  clearOnly.erase(clearOnly.begin() + 4, clearOnly.begin() + 9);
  const Case cases[] = {{ExeStub::kFast, 2, EncodeAnsi(*page, 2)},
                        {ExeStub::kFast, 1, EncodeAnsi(*page, 1)},
                        {ExeStub::kDosWrite, 1, clearOnly},
                        {ExeStub::kDosWrite, 3, EncodeAnsi(*page, 3)}};
  for (const Case& c : cases) {
    const EncodedPicture program = Encoded(*WriterNamed("exe"), *page,
                                           {.ansiSavingMethod = c.method, .exeStub = c.stub});
    ASSERT_TRUE(program.error.empty()) << program.error;
    ASSERT_EQ(program.bytes.size(), 15 + c.ansi.size()) << int(c.method);
    EXPECT_EQ(program.bytes, *EncodeExe(c.ansi, c.stub)) << int(c.method);
  }
}

TEST(ExeExport, TooMuchDataWritesNothing) {
  auto page = BlankPage();
  for (int row = 1; row <= 400; ++row)
    for (int column = 1; column <= 80; ++column)
      page->At(column, row) = Cell{'x', uint8_t((row * 80 + column) * 37)};
  const std::size_t size = EncodeAnsi(*page, 1, false).size();
  const EncodedPicture program = Encoded(*WriterNamed("exe"), *page, {});
  EXPECT_EQ(program.error, "its ANSI data is " + std::to_string(size) +
                               " bytes, over the 65007 a DOS program holds");
  EXPECT_TRUE(program.bytes.empty());
}

}  // namespace
}  // namespace kolbrix
