#include "host/terminal/key_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kolbrix {
namespace {

using Event = TerminalEvent;

Event Ext(uint8_t scan) { return Event::Extended(scan); }
Event Char(uint8_t character, uint8_t scan) { return Event::Key(character, scan); }

std::vector<Event> DecodeAll(const std::string& bytes) {
  KeyDecoder decoder;
  std::vector<Event> events = decoder.Feed(bytes);
  const std::vector<Event> rest = decoder.Flush();
  events.insert(events.end(), rest.begin(), rest.end());
  return events;
}

std::string Describe(const std::vector<Event>& events) {
  std::string text;
  for (const Event& e : events) {
    char item[64];
    std::snprintf(item, sizeof item, "[kind %d %02X/%02X b%d %d,%d%s] ", int(e.kind),
                  e.key.character, e.key.scan, e.button, e.column, e.row, e.released ? " up" : "");
    text += item;
  }
  return text;
}

struct SequenceCase {
  const char* what;
  std::string bytes;
  std::vector<Event> expected;
};

// What tmux 3.3 sends for its key names (recorded from a pane), what xterm sends, and the
// Linux console, VT220 and rxvt variants.
const std::vector<SequenceCase>& Sequences() {
  static const std::vector<SequenceCase> cases = {
      {"letter", "a", {Char('a', 0x1E)}},
      {"capital", "Q", {Char('Q', 0x10)}},
      {"digit", "7", {Char('7', 0x08)}},
      {"space", " ", {Char(' ', 0x39)}},
      {"punctuation", "|", {Char('|', 0x2B)}},
      {"Enter", "\r", {Char(13, 0x1C)}},
      {"Backspace 7f", "\x7f", {Char(8, 0x0E)}},
      {"Backspace 08", "\x08", {Char(8, 0x0E)}},
      {"Tab", "\t", {Char(9, 0x0F)}},
      {"Ctrl-A", "\x01", {Char(1, 0x1E)}},
      {"Ctrl-Z", "\x1a", {Char(26, 0x2C)}},
      {"Esc alone", "\x1b", {Char(27, 0x01)}},
      {"tmux M-Escape", "\x1b\x1b", {Char(27, 0x01), Char(27, 0x01)}},
      {"Alt-a", "\x1b" "a", {Ext(0x1E)}},
      {"tmux M-X (shifted)", "\x1bX", {Ext(0x2D)}},
      {"Alt-minus", "\x1b-", {Ext(0x82)}},
      {"Alt-1", "\x1b" "1", {Ext(0x78)}},
      {"Alt-0", "\x1b" "0", {Ext(0x81)}},
      {"Alt-O cut short", "\x1bO", {Ext(0x18)}},
      {"Alt-O then a letter", "\x1bOz", {Ext(0x18), Char('z', 0x2C)}},
      {"F1 SS3", "\x1bOP", {Ext(0x3B)}},
      {"F4 SS3", "\x1bOS", {Ext(0x3E)}},
      {"F1 VT220", "\x1b[11~", {Ext(0x3B)}},
      {"F1 Linux console", "\x1b[[A", {Ext(0x3B)}},
      {"F5", "\x1b[15~", {Ext(0x3F)}},
      {"F6", "\x1b[17~", {Ext(0x40)}},
      {"F10", "\x1b[21~", {Ext(0x44)}},
      {"Shift-F1", "\x1b[1;2P", {Ext(0x54)}},
      {"Shift-F5", "\x1b[15;2~", {Ext(0x58)}},
      {"Shift-F10", "\x1b[21;2~", {Ext(0x5D)}},
      {"Ctrl-F1", "\x1b[1;5P", {Ext(0x5E)}},
      {"Ctrl-F3 (R final)", "\x1b[1;5R", {Ext(0x60)}},
      {"Ctrl-F10", "\x1b[21;5~", {Ext(0x67)}},
      {"Alt-F1", "\x1b[1;3P", {Ext(0x68)}},
      {"Alt-F10", "\x1b[21;3~", {Ext(0x71)}},
      {"Ctrl-Alt-F2 counts as Alt", "\x1b[1;7Q", {Ext(0x69)}},
      {"Alt-F1 as Esc prefix", "\x1b\x1bOP", {Ext(0x68)}},
      {"Alt-F5 as Esc prefix", "\x1b\x1b[15~", {Ext(0x6C)}},
      {"old xterm Ctrl-F1", "\x1bO5P", {Ext(0x5E)}},
      {"Up", "\x1b[A", {Ext(0x48)}},
      {"Down application mode", "\x1bOB", {Ext(0x50)}},
      {"Right", "\x1b[C", {Ext(0x4D)}},
      {"Left", "\x1b[D", {Ext(0x4B)}},
      {"Shift-Up", "\x1b[1;2A", {Ext(0x48)}},
      {"Ctrl-Left", "\x1b[1;5D", {Ext(0x73)}},
      {"Ctrl-Right", "\x1b[1;5C", {Ext(0x74)}},
      {"rxvt Ctrl-Left", "\x1bOd", {Ext(0x73)}},
      {"Alt-Left", "\x1b[1;3D", {Ext(0x9B)}},
      {"Home tmux", "\x1b[1~", {Ext(0x47)}},
      {"Home xterm", "\x1b[H", {Ext(0x47)}},
      {"Home xterm SS3", "\x1bOH", {Ext(0x47)}},
      {"Home rxvt", "\x1b[7~", {Ext(0x47)}},
      {"End tmux", "\x1b[4~", {Ext(0x4F)}},
      {"End xterm", "\x1b[F", {Ext(0x4F)}},
      {"End xterm SS3", "\x1bOF", {Ext(0x4F)}},
      {"End rxvt", "\x1b[8~", {Ext(0x4F)}},
      {"Ctrl-Home", "\x1b[1;5H", {Ext(0x77)}},
      {"Ctrl-End", "\x1b[1;5F", {Ext(0x75)}},
      {"Ctrl-Home rxvt", "\x1b[7^", {Ext(0x77)}},
      {"PgUp", "\x1b[5~", {Ext(0x49)}},
      {"PgDn", "\x1b[6~", {Ext(0x51)}},
      {"Ctrl-PgDn", "\x1b[6;5~", {Ext(0x76)}},
      {"Insert", "\x1b[2~", {Ext(0x52)}},
      {"Del", "\x1b[3~", {Ext(0x53)}},
      {"Shift-Tab", "\x1b[Z", {Ext(0x0F)}},
      {"keypad Enter", "\x1bOM", {Char(13, 0x1C)}},
      {"keypad 7", "\x1bOw", {Char('7', 0x08)}},
      {"F11 is Caps Lock", "\x1b[23~", {Event{Event::Kind::kCapsLock, {}}}},
      {"F12 is Scroll Lock", "\x1b[24~", {Event{Event::Kind::kScrollLock, {}}}},
      {"Shift-F12 stays a key", "\x1b[24;2~", {Ext(0x88)}},
      {"modifyOtherKeys Alt-x", "\x1b[27;3;120~", {Ext(0x2D)}},
      {"CSI u Ctrl-a", "\x1b[97;5u", {Char(1, 0x1E)}},
      {"focus report ignored", "\x1b[I", {}},
      {"paste markers ignored", "\x1b[200~x\x1b[201~", {Char('x', 0x2D)}},
      {"UTF-8 e acute", "\xc3\xa9", {Char(0x82, 0)}},
      {"UTF-8 light shade", "\xe2\x96\x91", {Char(0xB0, 0)}},
      {"UTF-8 smiling face", "\xe2\x98\xba", {Char(0x01, 0)}},
      {"UTF-8 house", "\xe2\x8c\x82", {Char(0x7F, 0)}},
      {"UTF-8 without a CP437 glyph", "\xe2\x82\xac", {}},
      {"UTF-8 beta types its look-alike, the sharp s", "\xce\xb2", {Char(0xE1, 0)}},
      {"stray continuation byte", "\x80" "a", {Char('a', 0x1E)}},
      {"mouse press", "\x1b[<0;10;5M", {Event::Mouse(0, 10, 5, false)}},
      {"mouse release", "\x1b[<0;10;5m", {Event::Mouse(0, 10, 5, true)}},
      {"mouse right press", "\x1b[<2;1;1M", {Event::Mouse(2, 1, 1, false)}},
      {"mouse motion", "\x1b[<35;80;25M", {Event::Mouse(35, 80, 25, false)}},
      {"mouse X10 form", "\x1b[M #%", {Event::Mouse(0, 3, 5, false)}},
      {"keys that came together",
       "ab\x1b[A\x1bOPc\x1b" "x\r",
       {Char('a', 0x1E), Char('b', 0x30), Ext(0x48), Ext(0x3B), Char('c', 0x2E), Ext(0x2D),
        Char(13, 0x1C)}},
  };
  return cases;
}

TEST(KeyDecoder, TranslatesWhatTerminalsSend) {
  for (const SequenceCase& c : Sequences()) {
    const std::vector<Event> got = DecodeAll(c.bytes);
    EXPECT_EQ(got, c.expected) << c.what << ": got " << Describe(got) << " expected "
                               << Describe(c.expected);
  }
}

TEST(KeyDecoder, AltLettersGiveTheirScanCodes) {
  const std::string letters = "qwertyuiopasdfghjklzxcvbnm";
  const uint8_t scans[] = {0x10, 0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0x18,
                           0x19, 0x1E, 0x1F, 0x20, 0x21, 0x22, 0x23, 0x24, 0x25,
                           0x26, 0x2C, 0x2D, 0x2E, 0x2F, 0x30, 0x31, 0x32};
  for (std::size_t i = 0; i < letters.size(); ++i) {
    EXPECT_EQ(DecodeAll(std::string("\x1b") + letters[i]), std::vector<Event>{Ext(scans[i])})
        << "Alt-" << letters[i];
    EXPECT_EQ(DecodeAll(std::string(1, letters[i])),
              std::vector<Event>{Char(uint8_t(letters[i]), scans[i])});
  }
}

TEST(KeyDecoder, EveryPlainModifiedFunctionKeyHasItsScanCode) {
  const char* sequences[] = {"OP", "OQ", "OR", "OS", "[15~", "[17~", "[18~", "[19~", "[20~", "[21~"};
  for (int i = 0; i < 10; ++i) {
    const std::string plain = std::string("\x1b") + sequences[i];
    EXPECT_EQ(DecodeAll(plain), std::vector<Event>{Ext(uint8_t(0x3B + i))}) << "F" << i + 1;
    // With a modifier parameter: "\e[1;mP" for F1..F4, "\e[n;m~" for the others.
    const std::string base = i < 4 ? std::string("\x1b[1;") : "\x1b[" + std::string(sequences[i] + 1, 2) + ";";
    const std::string final = i < 4 ? std::string(1, sequences[i][1]) : "~";
    EXPECT_EQ(DecodeAll(base + "2" + final), std::vector<Event>{Ext(uint8_t(0x54 + i))});
    EXPECT_EQ(DecodeAll(base + "5" + final), std::vector<Event>{Ext(uint8_t(0x5E + i))});
    EXPECT_EQ(DecodeAll(base + "3" + final), std::vector<Event>{Ext(uint8_t(0x68 + i))});
  }
}

TEST(KeyDecoder, LoneEscWaitsForFlushAndSequencesMaySplitAnywhere) {
  KeyDecoder decoder;
  EXPECT_TRUE(decoder.Feed("\x1b").empty());
  EXPECT_TRUE(decoder.Pending());
  EXPECT_EQ(decoder.Flush(), std::vector<Event>{Char(27, 0x01)});
  EXPECT_FALSE(decoder.Pending());

  // Every split of a run of keys gives the same keys as one read.
  const std::string run = "x\x1b[1;5D\xe2\x96\x93\x1b[<0;12;7M\x1b[15;3~y";
  const std::vector<Event> whole = DecodeAll(run);
  ASSERT_EQ(whole.size(), 6u);
  for (std::size_t cut = 1; cut < run.size(); ++cut) {
    KeyDecoder split;
    std::vector<Event> got = split.Feed(run.substr(0, cut));
    const std::vector<Event> more = split.Feed(run.substr(cut));
    got.insert(got.end(), more.begin(), more.end());
    EXPECT_FALSE(split.Pending()) << "cut at " << cut;
    EXPECT_EQ(got, whole) << "cut at " << cut;
  }
}

TEST(KeyDecoder, BrokenSequencesAreDroppedNotTyped) {
  // A control sequence cut off by another Esc: the rest still decodes.
  EXPECT_EQ(DecodeAll("\x1b[1;\x1b[A"), std::vector<Event>{Ext(0x48)});
  // A sequence never finished before the flush leaves nothing behind.
  KeyDecoder decoder;
  EXPECT_TRUE(decoder.Feed("\x1b[1;5").empty());
  EXPECT_TRUE(decoder.Flush().empty());
  EXPECT_FALSE(decoder.Pending());
  EXPECT_EQ(decoder.Feed("a"), std::vector<Event>{Char('a', 0x1E)});
}

}  // namespace
}  // namespace kolbrix
