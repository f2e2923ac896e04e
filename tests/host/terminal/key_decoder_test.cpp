#include "host/terminal/key_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pc/scan_codes.h"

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
      {"letter", "a", {Char('a', kScanA)}},
      {"capital", "Q", {Char('Q', kScanQ)}},
      {"digit", "7", {Char('7', kScan7)}},
      {"space", " ", {Char(' ', kScanSpace)}},
      {"punctuation", "|", {Char('|', kScanBackslash)}},
      {"Enter", "\r", {Char(13, kScanEnter)}},
      {"Backspace 7f", "\x7f", {Char(8, kScanBackspace)}},
      {"Backspace 08", "\x08", {Char(8, kScanBackspace)}},
      {"Tab", "\t", {Char(9, kScanTab)}},
      {"Ctrl-A", "\x01", {Char(1, kScanA)}},
      {"Ctrl-Z", "\x1a", {Char(26, kScanZ)}},
      {"Esc alone", "\x1b", {Char(27, kScanEsc)}},
      {"tmux M-Escape", "\x1b\x1b", {Char(27, kScanEsc), Char(27, kScanEsc)}},
      {"Alt-a", "\x1b" "a", {Ext(kScanAltA)}},
      {"tmux M-X (shifted)", "\x1bX", {Ext(kScanAltX)}},
      {"Alt-minus", "\x1b-", {Ext(kScanAltMinus)}},
      {"Alt-1", "\x1b" "1", {Ext(kScanAlt1)}},
      {"Alt-0", "\x1b" "0", {Ext(kScanAlt0)}},
      {"Alt-O cut short", "\x1bO", {Ext(kScanAltO)}},
      {"Alt-O then a letter", "\x1bOz", {Ext(kScanAltO), Char('z', kScanZ)}},
      {"F1 SS3", "\x1bOP", {Ext(kScanF1)}},
      {"F4 SS3", "\x1bOS", {Ext(kScanF4)}},
      {"F1 VT220", "\x1b[11~", {Ext(kScanF1)}},
      {"F1 Linux console", "\x1b[[A", {Ext(kScanF1)}},
      {"F5", "\x1b[15~", {Ext(kScanF5)}},
      {"F6", "\x1b[17~", {Ext(kScanF6)}},
      {"F10", "\x1b[21~", {Ext(kScanF10)}},
      {"Shift-F1", "\x1b[1;2P", {Ext(kScanShiftF1)}},
      {"Shift-F5", "\x1b[15;2~", {Ext(kScanShiftF5)}},
      {"Shift-F10", "\x1b[21;2~", {Ext(kScanShiftF10)}},
      {"Ctrl-F1", "\x1b[1;5P", {Ext(kScanCtrlF1)}},
      {"Ctrl-F3 (R final)", "\x1b[1;5R", {Ext(kScanCtrlF3)}},
      {"Ctrl-F10", "\x1b[21;5~", {Ext(kScanCtrlF10)}},
      {"Alt-F1", "\x1b[1;3P", {Ext(kScanAltF1)}},
      {"Alt-F10", "\x1b[21;3~", {Ext(kScanAltF10)}},
      {"Ctrl-Alt-F2 counts as Alt", "\x1b[1;7Q", {Ext(kScanAltF2)}},
      {"Alt-F1 as Esc prefix", "\x1b\x1bOP", {Ext(kScanAltF1)}},
      {"Alt-F5 as Esc prefix", "\x1b\x1b[15~", {Ext(kScanAltF5)}},
      {"old xterm Ctrl-F1", "\x1bO5P", {Ext(kScanCtrlF1)}},
      {"Up", "\x1b[A", {Ext(kScanUp)}},
      {"Down application mode", "\x1bOB", {Ext(kScanDown)}},
      {"Right", "\x1b[C", {Ext(kScanRight)}},
      {"Left", "\x1b[D", {Ext(kScanLeft)}},
      {"Shift-Up", "\x1b[1;2A", {Ext(kScanUp)}},
      {"Ctrl-Left", "\x1b[1;5D", {Ext(kScanCtrlLeft)}},
      {"Ctrl-Right", "\x1b[1;5C", {Ext(kScanCtrlRight)}},
      {"rxvt Ctrl-Left", "\x1bOd", {Ext(kScanCtrlLeft)}},
      {"Alt-Left", "\x1b[1;3D", {Ext(kScanAltLeft)}},
      {"Home tmux", "\x1b[1~", {Ext(kScanHome)}},
      {"Home xterm", "\x1b[H", {Ext(kScanHome)}},
      {"Home xterm SS3", "\x1bOH", {Ext(kScanHome)}},
      {"Home rxvt", "\x1b[7~", {Ext(kScanHome)}},
      {"End tmux", "\x1b[4~", {Ext(kScanEnd)}},
      {"End xterm", "\x1b[F", {Ext(kScanEnd)}},
      {"End xterm SS3", "\x1bOF", {Ext(kScanEnd)}},
      {"End rxvt", "\x1b[8~", {Ext(kScanEnd)}},
      {"Ctrl-Home", "\x1b[1;5H", {Ext(kScanCtrlHome)}},
      {"Ctrl-End", "\x1b[1;5F", {Ext(kScanCtrlEnd)}},
      {"Ctrl-Home rxvt", "\x1b[7^", {Ext(kScanCtrlHome)}},
      {"PgUp", "\x1b[5~", {Ext(kScanPgUp)}},
      {"PgDn", "\x1b[6~", {Ext(kScanPgDn)}},
      {"Ctrl-PgDn", "\x1b[6;5~", {Ext(kScanCtrlPgDn)}},
      {"Insert", "\x1b[2~", {Ext(kScanInsert)}},
      {"Del", "\x1b[3~", {Ext(kScanDel)}},
      {"Shift-Tab", "\x1b[Z", {Ext(kScanShiftTab)}},
      {"keypad Enter", "\x1bOM", {Char(13, kScanEnter)}},
      {"keypad 7", "\x1bOw", {Char('7', kScan7)}},
      {"F11 is Caps Lock", "\x1b[23~", {Event{Event::Kind::kCapsLock, {}}}},
      {"F12 is Scroll Lock", "\x1b[24~", {Event{Event::Kind::kScrollLock, {}}}},
      {"Shift-F12 stays a key", "\x1b[24;2~", {Ext(kScanShiftF12)}},
      {"modifyOtherKeys Alt-x", "\x1b[27;3;120~", {Ext(kScanAltX)}},
      {"CSI u Ctrl-a", "\x1b[97;5u", {Char(1, kScanA)}},
      {"focus report ignored", "\x1b[I", {}},
      {"a paste is text", "\x1b[200~x\x1b[201~", {Event::Paste({"x", 0})}},
      {"a stray paste end marker is dropped", "\x1b[201~y", {Char('y', kScanY)}},
      {"UTF-8 e acute", "\xc3\xa9", {Char(0x82, 0)}},
      {"UTF-8 light shade", "\xe2\x96\x91", {Char(0xB0, 0)}},
      {"UTF-8 smiling face", "\xe2\x98\xba", {Char(0x01, 0)}},
      {"UTF-8 house", "\xe2\x8c\x82", {Char(0x7F, 0)}},
      {"UTF-8 without a CP437 glyph", "\xe2\x82\xac", {}},
      {"UTF-8 beta types its look-alike, the sharp s", "\xce\xb2", {Char(0xE1, 0)}},
      {"stray continuation byte", "\x80" "a", {Char('a', kScanA)}},
      {"mouse press", "\x1b[<0;10;5M", {Event::Mouse(0, 10, 5, false)}},
      {"mouse release", "\x1b[<0;10;5m", {Event::Mouse(0, 10, 5, true)}},
      {"mouse right press", "\x1b[<2;1;1M", {Event::Mouse(2, 1, 1, false)}},
      {"mouse motion", "\x1b[<35;80;25M", {Event::Mouse(35, 80, 25, false)}},
      {"mouse X10 form", "\x1b[M #%", {Event::Mouse(0, 3, 5, false)}},
      {"keys that came together",
       "ab\x1b[A\x1bOPc\x1b" "x\r",
       {Char('a', kScanA), Char('b', kScanB), Ext(kScanUp), Ext(kScanF1), Char('c', kScanC),
        Ext(kScanAltX),
        Char(13, kScanEnter)}},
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
  const uint8_t scans[] = {kScanQ, kScanW, kScanE, kScanR, kScanT, kScanY, kScanU, kScanI, kScanO,
                           kScanP, kScanA, kScanS, kScanD, kScanF, kScanG, kScanH, kScanJ, kScanK,
                           kScanL, kScanZ, kScanX, kScanC, kScanV, kScanB, kScanN, kScanM};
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
    EXPECT_EQ(DecodeAll(plain), std::vector<Event>{Ext(uint8_t(kScanF1 + i))}) << "F" << i + 1;
    // With a modifier parameter: "\e[1;mP" for F1..F4, "\e[n;m~" for the others.
    const std::string base = i < 4 ? std::string("\x1b[1;") : "\x1b[" + std::string(sequences[i] + 1, 2) + ";";
    const std::string final = i < 4 ? std::string(1, sequences[i][1]) : "~";
    EXPECT_EQ(DecodeAll(base + "2" + final), std::vector<Event>{Ext(uint8_t(kScanShiftF1 + i))});
    EXPECT_EQ(DecodeAll(base + "5" + final), std::vector<Event>{Ext(uint8_t(kScanCtrlF1 + i))});
    EXPECT_EQ(DecodeAll(base + "3" + final), std::vector<Event>{Ext(uint8_t(kScanAltF1 + i))});
  }
}

TEST(KeyDecoder, LoneEscWaitsForFlushAndSequencesMaySplitAnywhere) {
  KeyDecoder decoder;
  EXPECT_TRUE(decoder.Feed("\x1b").empty());
  EXPECT_TRUE(decoder.Pending());
  EXPECT_EQ(decoder.Flush(), std::vector<Event>{Char(27, kScanEsc)});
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

Event PasteOf(std::vector<Event> events) {
  PastedPiece all;
  for (const Event& e : events) {
    EXPECT_EQ(e.kind, Event::Kind::kPaste) << Describe({e});
    all.text += e.text;
    all.standIns += e.standIns;
  }
  return Event::Paste(all);
}

TEST(KeyDecoder, APasteIsTextInCodePage437AndNeverAKey) {
  struct Case {
    const char* what;
    std::string pasted;
    std::string typed;
    int standIns;
  };
  const Case cases[] = {
      {"Esc and Alt-x are text", "a\x1b" "x\x1b[A", "a?x?[A", 2},
      {"line breaks of every kind are one New line", "1\r2\n3\r\n4\n\r5", "1\r2\r3\r4\r\r5", 0},
      {"tab stays, other control codes are stand-ins", "\t\x01\x7f", "\t??", 2},
      {"UTF-8 through the code page 437 table", "\xe2\x96\x91\xc3\xa9\xe2\x98\xba", "\xb0\x82\x01", 0},
      {"no code page 437 form", "\xe2\x82\xac\xf0\x9f\x98\x80z", "??z", 2},
      {"malformed bytes", "\x80\xc3(", "?" "?(", 2},
      {"a character cut short by the end", "a\xe2\x96", "a?", 1},
  };
  for (const Case& c : cases) {
    const std::string bytes = "\x1b[200~" + c.pasted + "\x1b[201~";
    const std::vector<Event> whole = DecodeAll(bytes + "q");
    ASSERT_EQ(whole.size(), 2u) << c.what << ": " << Describe(whole);
    EXPECT_EQ(whole[0], Event::Paste({c.typed, c.standIns})) << c.what;
    EXPECT_EQ(whole[1], Char('q', kScanQ)) << c.what << ": keys after the paste are keys again";
    // The terminal may cut a paste anywhere, the markers included.
    for (std::size_t cut = 1; cut < bytes.size(); ++cut) {
      KeyDecoder split;
      std::vector<Event> got = split.Feed(bytes.substr(0, cut));
      if (cut >= 6) {
        EXPECT_FALSE(split.Pending()) << c.what << ": no Esc timeout in a paste, cut at " << cut;
      }
      const std::vector<Event> more = split.Feed(bytes.substr(cut));
      got.insert(got.end(), more.begin(), more.end());
      EXPECT_EQ(PasteOf(got), whole[0]) << c.what << " cut at " << cut;
    }
  }
}

TEST(KeyDecoder, APasteWaitsForItsEndHoweverLong) {
  KeyDecoder decoder;
  EXPECT_EQ(decoder.Feed("\x1b[200~ab\x1b"), std::vector<Event>{Event::Paste({"ab", 0})});
  EXPECT_FALSE(decoder.Pending()) << "no Esc timeout inside a paste";
  EXPECT_TRUE(decoder.Flush().empty()) << "the Esc may start the end marker";
  EXPECT_EQ(decoder.Feed("c\x1b[201~"), std::vector<Event>{Event::Paste({"?c", 1})});
  EXPECT_EQ(decoder.Feed("\x1b"), std::vector<Event>{});
  EXPECT_EQ(decoder.Flush(), std::vector<Event>{Char(27, kScanEsc)}) << "after it, Esc is a key";
}

TEST(KeyDecoder, BrokenSequencesAreDroppedNotTyped) {
  // A control sequence cut off by another Esc: the rest still decodes.
  EXPECT_EQ(DecodeAll("\x1b[1;\x1b[A"), std::vector<Event>{Ext(kScanUp)});
  // A sequence never finished before the flush leaves nothing behind.
  KeyDecoder decoder;
  EXPECT_TRUE(decoder.Feed("\x1b[1;5").empty());
  EXPECT_TRUE(decoder.Flush().empty());
  EXPECT_FALSE(decoder.Pending());
  EXPECT_EQ(decoder.Feed("a"), std::vector<Event>{Char('a', kScanA)});
}

TEST(KeyDecoder, TheDeviceAttributesAnswerIsNoKeyAndTellsOfSixels) {
  const auto answer = [](const char* bytes) {
    const std::vector<Event> events = DecodeAll(bytes);
    EXPECT_EQ(events.size(), 2u) << bytes;
    EXPECT_EQ(events.back(), Char('a', kScanA)) << "what follows the answer is typed as ever";
    return events.front();
  };
  struct Case {
    const char* bytes;
    bool sixel;
  };
  for (const Case& c : {Case{"\x1b[?62;4;22ca", true}, Case{"\x1b[?4ca", true},
                        Case{"\x1b[?1;2ca", false}, Case{"\x1b[?64;44;6ca", false}}) {
    const Event event = answer(c.bytes);
    EXPECT_EQ(event.kind, Event::Kind::kDeviceAttributes) << c.bytes;
    EXPECT_EQ(event.sixel, c.sixel) << c.bytes;
  }
}

TEST(KeyDecoder, AnswersOfModeAndCellSizeQueriesAreNoKeys) {
  struct Case {
    const char* bytes;
    Event::Kind kind;
    int mode, state, width, height;
  };
  const Case cases[] = {
      {"\x1b[?1016;2$ya", Event::Kind::kModeReport, 1016, 2, 0, 0},
      {"\x1b[?1016;0$ya", Event::Kind::kModeReport, 1016, 0, 0, 0},
      {"\x1b[6;18;9ta", Event::Kind::kCellSize, 0, 0, 9, 18},
  };
  for (const Case& c : cases) {
    const std::vector<Event> events = DecodeAll(c.bytes);
    ASSERT_EQ(events.size(), 2u) << c.bytes;
    EXPECT_EQ(events.front().kind, c.kind) << c.bytes;
    EXPECT_EQ(events.front().mode, c.mode) << c.bytes;
    EXPECT_EQ(events.front().modeState, c.state) << c.bytes;
    EXPECT_EQ(events.front().cellWidth, c.width) << c.bytes;
    EXPECT_EQ(events.front().cellHeight, c.height) << c.bytes;
    EXPECT_EQ(events.back(), Char('a', kScanA)) << "what follows the answer is typed as ever";
  }
  // An answer split after its '$' waits for the rest.
  KeyDecoder decoder;
  EXPECT_TRUE(decoder.Feed("\x1b[?1016;1$").empty());
  EXPECT_EQ(decoder.Feed("y").size(), 1u);
}

}  // namespace
}  // namespace kolbrix
