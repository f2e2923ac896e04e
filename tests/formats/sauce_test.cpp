#include "formats/sauce.h"

#include <gtest/gtest.h>

#include "format_test_support.h"
#include "formats/bin.h"

namespace kolbrix {
namespace {

using testing::Text;

TEST(Sauce, RecordLayout) {
  SauceBytes bytes = BuildSauceRecord("A Title of 25 characters!", "Name", "Group", SauceDate(1996, 3, 5),
                                      0x01020304);
  const std::string record = Text(ByteVector(bytes.begin(), bytes.end()));
  EXPECT_EQ(record[0], '\x1A');
  EXPECT_EQ(record.substr(1, 7), "SAUCE00");
  EXPECT_EQ(record.substr(8, 25), "A Title of 25 characters!");
  EXPECT_EQ(record.substr(33, 10), std::string(10, '\0'));
  EXPECT_EQ(record.substr(43, 20), "Name                ");
  EXPECT_EQ(record.substr(63, 20), "Group               ");
  EXPECT_EQ(record.substr(83, 8), "19960305");
  EXPECT_EQ(record.substr(91, 4), "\x04\x03\x02\x01");
  EXPECT_EQ(record[95], 1);                           // DataType
  EXPECT_EQ(record.substr(96), std::string(33, '\0'));  // FileType .. Filler
}

TEST(Sauce, TypeFieldsByFormat) {
  struct Case {
    SaucePicture picture;
    SauceType type;
  };
  const Case cases[] = {
      {{SauceFormat::kAnsi, 80, 25, true, false}, {1, 1, 80, 25, 0x05, "IBM VGA"}},
      {{SauceFormat::kAscii, 80, 400, false, true}, {1, 0, 80, 400, 0x03, "IBM VGA50"}},
      {{SauceFormat::kBin, 160, 30, true, false}, {5, 80, 0, 0, 0x05, "IBM VGA"}},
      {{SauceFormat::kXbin, 80, 30, true, false}, {6, 0, 80, 30, 0, ""}},
      {{SauceFormat::kPcboard, 80, 12, true, false}, {1, 4, 80, 12, 0, ""}},
      {{SauceFormat::kAvatar, 80, 12, true, false}, {1, 5, 80, 12, 0, ""}},
      {{SauceFormat::kCharacter, 80, 12, true, false}, {1, 0, 0, 0, 0, ""}},
  };
  for (const Case& c : cases) {
    const SauceBytes bytes = BuildSauceRecord("t", "a", "g", "20240101", 9, c.picture);
    const uint8_t* r = bytes.data() + 1;
    const int format = int(c.picture.format);
    EXPECT_EQ(r[94], c.type.dataType) << format;
    EXPECT_EQ(r[95], c.type.fileType) << format;
    EXPECT_EQ(r[96] | (r[97] << 8), c.type.tInfo1) << format;
    EXPECT_EQ(r[98] | (r[99] << 8), c.type.tInfo2) << format;
    for (int i = 100; i < 105; ++i) EXPECT_EQ(r[i], 0) << format << " at " << i;
    EXPECT_EQ(r[105], c.type.flags) << format;
    std::string font(22, '\0');
    std::copy_n(c.type.tInfoS.begin(), c.type.tInfoS.size(), font.begin());
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(r + 106), 22), font) << format;
  }
}

TEST(Sauce, AnswersArePaddedCutAndKeepTheirCase) {
  SauceBytes bytes = BuildSauceRecord("short", std::string(30, 'a'), "MiXeD", "20240101", 0);
  const std::string record = Text(ByteVector(bytes.begin(), bytes.end()));
  EXPECT_EQ(record.substr(8, 35), "short" + std::string(20, ' ') + std::string(10, '\0'));
  EXPECT_EQ(record.substr(43, 20), std::string(20, 'a'));
  EXPECT_EQ(record.substr(63, 20), "MiXeD" + std::string(15, ' '));
}

TEST(Sauce, FindsAndParsesTheRecord) {
  ByteVector file(300, 'x');
  SauceBytes bytes = BuildSauceRecord("Title", "Author", "Group", "19960305", 300);
  file.insert(file.end(), bytes.begin(), bytes.end());
  auto found = FindSauce(file);
  ASSERT_TRUE(found);
  EXPECT_EQ(found->pictureLength, 300u);
  EXPECT_EQ(found->record.title, "Title");
  EXPECT_EQ(found->record.author, "Author");
  EXPECT_EQ(found->record.group, "Group");
  EXPECT_EQ(found->record.date, "19960305");
  EXPECT_EQ(found->record.fileSize, 300u);
  EXPECT_EQ(found->record.dataType, 1);
  EXPECT_TRUE(found->commentLines.empty());

  // Without the end-of-file byte the record is still left out.
  file.erase(file.begin() + 300);
  EXPECT_EQ(PictureLength(file), 300u);

  ByteVector plain(300, 'x');
  EXPECT_FALSE(FindSauce(plain));
  EXPECT_EQ(PictureLength(plain), 300u);
  EXPECT_FALSE(FindSauce(ByteVector(bytes.begin() + 1, bytes.end() - 1)));  // too short
}

TEST(Sauce, CommentBlock) {
  ByteVector file(50, 'x');
  file.push_back(0x1A);
  std::string comments = "COMNT" + std::string("first line") + std::string(54, ' ') +
                         std::string("second") + std::string(58, ' ');
  file.insert(file.end(), comments.begin(), comments.end());
  SauceBytes bytes = BuildSauceRecord("T", "A", "G", "20000101", 50);
  file.insert(file.end(), bytes.begin() + 1, bytes.end());
  file[file.size() - 128 + 104] = 2;
  auto found = FindSauce(file);
  ASSERT_TRUE(found);
  EXPECT_EQ(found->pictureLength, 50u);
  ASSERT_EQ(found->commentLines.size(), 2u);
  EXPECT_EQ(found->commentLines[0], "first line");
  EXPECT_EQ(found->commentLines[1], "second");

  // A count the file does not bear out: only the record and the byte before it go.
  file[file.size() - 128 + 104] = 3;
  found = FindSauce(file);
  ASSERT_TRUE(found);
  EXPECT_TRUE(found->commentLines.empty());
  EXPECT_EQ(found->pictureLength, 50u + 1 + 5 + 128);
}

TEST(Sauce, AppendToABinFile) {
  auto page = testing::BlankPage();
  page->At(1, 25) = Cell{'x', 0x07};
  ByteVector file = EncodeBin(*page);
  ASSERT_EQ(file.size(), 4000u);
  const SauceBytes record = BuildSauceRecord("t", "a", "g", "19960305", uint32_t(file.size()));
  file.insert(file.end(), record.begin(), record.end());
  ASSERT_EQ(file.size(), 4129u);
  auto found = FindSauce(file);
  ASSERT_TRUE(found);
  EXPECT_EQ(found->record.fileSize, 4000u);
  EXPECT_EQ(found->pictureLength, 4000u);
}

}  // namespace
}  // namespace kolbrix
