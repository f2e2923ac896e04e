#include "kolconv/picture_look.h"

#include <gtest/gtest.h>

#include "biosfont/bios_fonts.h"

namespace kolbrix::kolconv {
namespace {

constexpr uint8_t kIce = 0x01, kEight = 0x02, kNine = 0x04;

std::optional<FoundSauce> Record(uint8_t dataType, uint8_t fileType, uint8_t flags,
                                 const std::string& font) {
  FoundSauce found;
  found.record.dataType = dataType;
  found.record.fileType = fileType;
  found.record.flags = flags;
  found.record.tInfoS = font;
  return found;
}

// The switches given win; else, with --sauce, the record where its kind of file has the fields;
// else 8-dot cells, bright backgrounds and the 8x16 font.
TEST(PictureLook, SwitchesThenRecordThenDefaults) {
  struct Case {
    std::vector<std::string> switches;
    std::optional<FoundSauce> sauce;
    int dots;
    bool blink, font8x8;
  };
  const Case cases[] = {
      {{}, Record(1, 1, kNine, "IBM VGA50"), 8, false, false},  // without --sauce: ignored
      {{"--sauce"}, Record(1, 1, kNine, "IBM VGA50"), 9, true, true},
      {{"--sauce"}, Record(1, 1, kIce | kEight, "IBM VGA"), 8, false, false},
      {{"--sauce"}, Record(1, 0, kNine | kEight, "IBM VGA 437"), 8, true, false},  // spacing 11
      {{"--sauce"}, Record(1, 2, kIce, "IBM VGA50 437"), 8, false, true},          // ANSImation
      {{"--sauce"}, Record(5, 80, kIce | kNine, "IBM VGA50"), 9, false, true},      // BinaryText
      {{"--sauce"}, Record(1, 1, kIce | kNine, "Amiga Topaz 1"), 9, false, false},
      // Kinds of file without these fields: their zero flags ask for nothing.
      {{"--sauce"}, Record(6, 0, 0, ""), 8, false, false},       // XBin
      {{"--sauce"}, Record(1, 4, 0, "IBM VGA50"), 8, false, false},  // PCBoard
      {{"--sauce"}, std::nullopt, 8, false, false},
      {{"--sauce", "--dots", "8", "--ice", "--font", "8x16"}, Record(1, 1, kNine, "IBM VGA50"), 8,
       false, false},
      {{"--9", "--sauce", "--blink", "--font=8X8"}, Record(1, 1, kIce | kEight, "IBM VGA"), 9, true,
       true},
      {{"--blink", "--ice"}, std::nullopt, 8, false, false},  // the last one given
  };
  for (const Case& c : cases) {
    std::vector<std::string> arguments = c.switches;
    arguments.insert(arguments.end(), {"a.ans", "-o", "a.png"});
    ParsedCommandLine parsed = ParseCommandLine(arguments);
    const std::string label = ::testing::PrintToString(c.switches) +
                              (c.sauce ? " " + std::to_string(c.sauce->record.flags) : "");
    ASSERT_EQ(parsed.error, "") << label;
    const PictureLook look = LookFor(parsed.options, c.sauce, BiosFont8x16());
    EXPECT_EQ(look.dots, c.dots) << label;
    EXPECT_EQ(look.blink, c.blink) << label;
    EXPECT_EQ(look.font8x8, c.font8x8) << label;
  }
  EXPECT_EQ(ParseCommandLine({"a.ans", "-o", "a.png", "--font", "8x14"}).error,
            "--font takes 8x16 or 8x8, not '8x14'");
}

// A picture that says with ESC[?33l that bit 7 blinks is drawn so, unless a switch says
// otherwise; it wins over its record.
TEST(PictureLook, TheFilesOwnIceSwitch) {
  auto look = [](std::vector<std::string> arguments, std::optional<bool> ice) {
    arguments.insert(arguments.end(), {"a.ans", "-o", "a.png"});
    const ParsedCommandLine parsed = ParseCommandLine(arguments);
    return LookFor(parsed.options, Record(1, 1, kIce, "IBM VGA"), BiosFont8x16(), ice).blink;
  };
  EXPECT_TRUE(look({}, false));
  EXPECT_FALSE(look({}, true));
  EXPECT_FALSE(look({"--ice"}, false));
  EXPECT_TRUE(look({"--blink"}, true));
  EXPECT_TRUE(look({"--sauce"}, false));   // the record says iCE, the file later blink
  EXPECT_FALSE(look({"--sauce"}, std::nullopt));
}

}  // namespace
}  // namespace kolbrix::kolconv
