#include "host/terminal/key_decoder.h"

#include <algorithm>
#include <array>
#include <optional>

#include "host/terminal/sixel.h"
#include "pc/scan_codes.h"
#include "text/cp437.h"
#include "text/utf8.h"

namespace kolbrix {

namespace {

// Scan codes of the US keyboard for the ASCII characters, as the BIOS pairs them.
constexpr std::array<uint8_t, 128> kAsciiScan = [] {
  std::array<uint8_t, 128> scan{};
  // Each row's letter keys have consecutive scan codes.
  constexpr std::string_view letters = "qwertyuiop";
  for (std::size_t i = 0; i < letters.size(); ++i)
    scan[std::size_t(letters[i])] = uint8_t(kScanQ + i);
  constexpr std::string_view home = "asdfghjkl";
  for (std::size_t i = 0; i < home.size(); ++i) scan[std::size_t(home[i])] = uint8_t(kScanA + i);
  constexpr std::string_view bottom = "zxcvbnm";
  for (std::size_t i = 0; i < bottom.size(); ++i)
    scan[std::size_t(bottom[i])] = uint8_t(kScanZ + i);
  for (int c = 'a'; c <= 'z'; ++c) scan[std::size_t(c - 'a' + 'A')] = scan[std::size_t(c)];
  constexpr std::string_view digits = "1234567890";
  for (std::size_t i = 0; i < digits.size(); ++i)
    scan[std::size_t(digits[i])] = uint8_t(kScan1 + i);
  constexpr std::string_view shifted = "!@#$%^&*()";
  for (std::size_t i = 0; i < shifted.size(); ++i)
    scan[std::size_t(shifted[i])] = uint8_t(kScan1 + i);
  const auto pair = [&scan](char a, char b, uint8_t code) {
    scan[std::size_t(a)] = code;
    scan[std::size_t(b)] = code;
  };
  pair('-', '_', kScanMinus), pair('=', '+', kScanEquals);
  pair('[', '{', kScanLeftBracket), pair(']', '}', kScanRightBracket);
  pair(';', ':', kScanSemicolon), pair('\'', '"', kScanApostrophe);
  pair('`', '~', kScanGrave), pair('\\', '|', kScanBackslash);
  pair(',', '<', kScanComma), pair('.', '>', kScanPeriod), pair('/', '?', kScanSlash);
  scan[' '] = kScanSpace;
  return scan;
}();

// The keys that have a scan code of their own for each modifier.
struct KeyScans {
  uint8_t plain, shift, ctrl, alt;
};

enum NamedKey : uint8_t {
  kUp, kDown, kRight, kLeft, kHome, kEnd, kPageUp, kPageDown, kInsert, kDelete,
  kF1, kF2, kF3, kF4, kF5, kF6, kF7, kF8, kF9, kF10, kF11, kF12, kNamedKeys
};

constexpr std::array<KeyScans, kNamedKeys> kNamedScans = {{
    {kScanUp, kScanUp, kScanCtrlUp, kScanAltUp},
    {kScanDown, kScanDown, kScanCtrlDown, kScanAltDown},
    {kScanRight, kScanRight, kScanCtrlRight, kScanAltRight},
    {kScanLeft, kScanLeft, kScanCtrlLeft, kScanAltLeft},
    {kScanHome, kScanHome, kScanCtrlHome, kScanAltHome},
    {kScanEnd, kScanEnd, kScanCtrlEnd, kScanAltEnd},
    {kScanPgUp, kScanPgUp, kScanCtrlPgUp, kScanAltPgUp},
    {kScanPgDn, kScanPgDn, kScanCtrlPgDn, kScanAltPgDn},
    {kScanInsert, kScanInsert, kScanCtrlInsert, kScanAltInsert},
    {kScanDel, kScanDel, kScanCtrlDel, kScanAltDel},
    {kScanF1, kScanShiftF1, kScanCtrlF1, kScanAltF1},
    {kScanF2, kScanShiftF2, kScanCtrlF2, kScanAltF2},
    {kScanF3, kScanShiftF3, kScanCtrlF3, kScanAltF3},
    {kScanF4, kScanShiftF4, kScanCtrlF4, kScanAltF4},
    {kScanF5, kScanShiftF5, kScanCtrlF5, kScanAltF5},
    {kScanF6, kScanShiftF6, kScanCtrlF6, kScanAltF6},
    {kScanF7, kScanShiftF7, kScanCtrlF7, kScanAltF7},
    {kScanF8, kScanShiftF8, kScanCtrlF8, kScanAltF8},
    {kScanF9, kScanShiftF9, kScanCtrlF9, kScanAltF9},
    {kScanF10, kScanShiftF10, kScanCtrlF10, kScanAltF10},
    {kScanF11, kScanShiftF11, kScanCtrlF11, kScanAltF11},
    {kScanF12, kScanShiftF12, kScanCtrlF12, kScanAltF12},
}};

// Modifier bits as xterm reports them (the parameter minus one).
constexpr int kShift = 1, kAlt = 2, kCtrl = 4, kMeta = 8;

TerminalEvent NamedKeyEvent(NamedKey key, int modifiers) {
  if (key == kF11 && modifiers == 0) return {TerminalEvent::Kind::kCapsLock, {}};
  if (key == kF12 && modifiers == 0) return {TerminalEvent::Kind::kScrollLock, {}};
  const KeyScans& scans = kNamedScans[key];
  if (modifiers & (kAlt | kMeta)) return TerminalEvent::Extended(scans.alt);
  if (modifiers & kCtrl) return TerminalEvent::Extended(scans.ctrl);
  if (modifiers & kShift) return TerminalEvent::Extended(scans.shift);
  return TerminalEvent::Extended(scans.plain);
}

// Ctrl with the keys that give control codes 0x1C..0x1F.
constexpr std::array<uint8_t, 4> kControlPunctuationScan = {kScanBackslash, kScanRightBracket,
                                                             kScan6, kScanMinus};

// A byte on its own (no Esc before it), other than the start of a UTF-8 sequence.
TerminalEvent PlainByte(uint8_t b) {
  switch (b) {
    case 0x00: return TerminalEvent::Extended(kScanCtrl2);  // Ctrl-@
    case 0x08:
    case 0x7F: return TerminalEvent::Key(8, kScanBackspace);  // whichever the terminal sends
    case 0x09: return TerminalEvent::Key(9, kScanTab);
    case 0x0A: return TerminalEvent::Key(10, kScanJ);  // Ctrl-J
    case 0x0D: return TerminalEvent::Key(13, kScanEnter);
    case 0x1B: return TerminalEvent::Key(27, kScanEsc);
    default: break;
  }
  if (b < 0x1B) return TerminalEvent::Key(b, kAsciiScan[std::size_t('a' + b - 1)]);
  if (b < 0x20) return TerminalEvent::Key(b, kControlPunctuationScan[std::size_t(b - 0x1C)]);
  return TerminalEvent::Key(b, kAsciiScan[b & 0x7F]);
}

// Esc then the byte: the key with Alt, as far as a PC keyboard has a code for it.
std::optional<TerminalEvent> AltOf(uint8_t b) {
  if (b >= 'a' && b <= 'z') return TerminalEvent::Extended(kAsciiScan[b]);
  if (b >= 'A' && b <= 'Z') return TerminalEvent::Extended(kAsciiScan[b]);
  if (b >= 0x01 && b <= 0x1A && b != 0x08 && b != 0x09 && b != 0x0A && b != 0x0D)
    return TerminalEvent::Extended(kAsciiScan[std::size_t('a' + b - 1)]);  // Ctrl-Alt-letter
  if (b >= '1' && b <= '9') return TerminalEvent::Extended(uint8_t(kScanAlt1 + (b - '1')));
  switch (b) {
    case '0': return TerminalEvent::Extended(kScanAlt0);
    case '-': return TerminalEvent::Extended(kScanAltMinus);
    case '=': return TerminalEvent::Extended(kScanAltEquals);
    case 0x08:
    case 0x7F: return TerminalEvent::Extended(kScanAltBackspace);
    case 0x09: return TerminalEvent::Extended(kScanAltTab);
    case 0x0D: return TerminalEvent::Extended(kScanAltEnter);
    default: break;
  }
  if (b > 0x20 && b < 0x7F && kAsciiScan[b] != 0) return TerminalEvent::Extended(kAsciiScan[b]);
  return std::nullopt;
}

// The number keys of "CSI n ~" (and rxvt's ^ $ @ finals).
std::optional<NamedKey> TildeKey(int n) {
  switch (n) {
    case 1: case 7: return kHome;
    case 2: return kInsert;
    case 3: return kDelete;
    case 4: case 8: return kEnd;
    case 5: return kPageUp;
    case 6: return kPageDown;
    case 11: return kF1;
    case 12: return kF2;
    case 13: return kF3;
    case 14: return kF4;
    case 15: return kF5;
    case 17: return kF6;
    case 18: return kF7;
    case 19: return kF8;
    case 20: return kF9;
    case 21: return kF10;
    case 23: return kF11;
    case 24: return kF12;
    default: return std::nullopt;
  }
}

// The final letter of "CSI 1;m X" and "SS3 X".
std::optional<NamedKey> LetterKey(char final) {
  switch (final) {
    case 'A': return kUp;
    case 'B': return kDown;
    case 'C': return kRight;
    case 'D': return kLeft;
    case 'H': return kHome;
    case 'F': return kEnd;
    case 'P': return kF1;
    case 'Q': return kF2;
    case 'R': return kF3;
    case 'S': return kF4;
    default: return std::nullopt;
  }
}

// The keypad in application mode (SS3 j..y, M, X): the characters its keys carry.
std::optional<TerminalEvent> KeypadKey(char final) {
  if (final == 'M') return TerminalEvent::Key(13, kScanEnter);
  if (final == 'X') return PlainByte('=');
  static constexpr std::string_view kKeypad = "*+,-./0123456789";  // j..y
  if (final >= 'j' && final <= 'y') return PlainByte(uint8_t(kKeypad[std::size_t(final - 'j')]));
  return std::nullopt;
}

// A key given by its code point with modifiers ("CSI code;m u", "CSI 27;m;code ~").
std::optional<TerminalEvent> CodePointKey(int code, int modifiers) {
  if (code <= 0 || code > 0x10FFFF) return std::nullopt;
  if (code < 0x80) {
    const uint8_t b = uint8_t(code);
    if (modifiers & (kAlt | kMeta)) return AltOf(b);
    if ((modifiers & kCtrl) && ((b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z')))
      return PlainByte(uint8_t((b & 0x1F)));
    if (b == 0x09 && (modifiers & kShift)) return TerminalEvent::Extended(kScanShiftTab);
    return PlainByte(b);
  }
  if (const auto c = UnicodeToCp437(char32_t(code))) return TerminalEvent::Key(*c, 0);
  return std::nullopt;
}

constexpr std::string_view kPasteStart = "\x1b[200~";
constexpr std::string_view kPasteEnd = "\x1b[201~";

// What one token at the front of the input came to.
struct Token {
  enum Status { kDone, kIncomplete, kPasteStarts } status = kDone;
  std::size_t length = 0;
  std::vector<TerminalEvent> events;
};

Token Incomplete() { return {Token::kIncomplete, 0, {}}; }
Token Consumed(std::size_t length) { return {Token::kDone, length, {}}; }
Token Emit(std::size_t length, TerminalEvent event) { return {Token::kDone, length, {event}}; }

// Parameters of a control sequence: numbers separated by ';' (':' sub-parameters skipped).
std::vector<int> Parameters(std::string_view text) {
  std::vector<int> numbers{0};
  bool sub = false;
  for (char c : text) {
    if (c == ';') {
      numbers.push_back(0);
      sub = false;
    } else if (c == ':') {
      sub = true;
    } else if (c >= '0' && c <= '9' && !sub) {
      numbers.back() = std::min(numbers.back() * 10 + (c - '0'), 100000);
    }
  }
  return numbers;
}

int ModifiersAt(const std::vector<int>& numbers, std::size_t index) {
  return index < numbers.size() && numbers[index] > 1 ? numbers[index] - 1 : 0;
}

// "ESC [ <" button ; column ; row (M|m).
Token SgrMouse(std::string_view s, std::size_t start) {
  std::size_t i = start;
  while (i < s.size() && ((s[i] >= '0' && s[i] <= '9') || s[i] == ';')) ++i;
  if (i == s.size()) return Incomplete();
  if (s[i] != 'M' && s[i] != 'm') return Consumed(i);  // broken report: drop it
  const std::vector<int> n = Parameters(s.substr(start, i - start));
  if (n.size() != 3) return Consumed(i + 1);
  return Emit(i + 1, TerminalEvent::Mouse(n[0], n[1], n[2], s[i] == 'm'));
}

// "ESC [ M" and three bytes of 32 + value: the report of terminals without SGR mode.
Token X10Mouse(std::string_view s, std::size_t start) {
  if (s.size() < start + 3) return Incomplete();
  const int code = uint8_t(s[start]) - 32;
  const int column = uint8_t(s[start + 1]) - 32;
  const int row = uint8_t(s[start + 2]) - 32;
  const bool released = (code & 3) == 3 && !(code & 32);
  return Emit(start + 3, TerminalEvent::Mouse(code, column, row, released));
}

// ESC [ ... : the whole sequence starts at 0, its parameters at 2.
Token ControlSequence(std::string_view s) {
  if (s.size() < 3) return Incomplete();
  if (s[2] == '<') return SgrMouse(s, 3);
  if (s[2] == 'M') return X10Mouse(s, 3);
  if (s[2] == '[') {  // the Linux console's F1..F5
    if (s.size() < 4) return Incomplete();
    if (s[3] >= 'A' && s[3] <= 'E') return Emit(4, NamedKeyEvent(NamedKey(kF1 + (s[3] - 'A')), 0));
    return Consumed(4);
  }
  std::size_t i = 2;
  while (i < s.size() && s[i] >= 0x30 && s[i] <= 0x3F) ++i;
  const std::string_view params = s.substr(2, i - 2);
  // The answer to a private mode query: ESC [ ? mode ; state $ y.
  if (i < s.size() && s[i] == '$' && !params.empty() && params[0] == '?') {
    if (i + 1 == s.size()) return Incomplete();
    if (s[i + 1] != 'y') return Consumed(i + 1);
    const std::vector<int> n = Parameters(params.substr(1));
    TerminalEvent answer;
    answer.kind = TerminalEvent::Kind::kModeReport;
    answer.mode = n[0];
    answer.modeState = n.size() > 1 ? n[1] : 0;
    return Emit(i + 2, answer);
  }
  // rxvt ends Shift-modified keys with '$', which is an intermediate byte elsewhere.
  if (i < s.size() && s[i] == '$' && !params.empty()) {
    if (const auto key = TildeKey(Parameters(params)[0])) return Emit(i + 1, NamedKeyEvent(*key, kShift));
    return Consumed(i + 1);
  }
  while (i < s.size() && s[i] >= 0x20 && s[i] <= 0x2F) ++i;
  if (i == s.size()) return Incomplete();
  const char final = s[i];
  const std::size_t length = i + 1;
  if (final < 0x40 || final > 0x7E) return Consumed(i);  // not a sequence after all
  if (final == 'c' && !params.empty() && params[0] == '?') {
    TerminalEvent answer;
    answer.kind = TerminalEvent::Kind::kDeviceAttributes;
    answer.sixel = AnnouncesSixel(params.substr(1));
    return Emit(length, answer);
  }
  const std::vector<int> n = Parameters(params);
  const int first = n[0];
  if (final == '~' || final == '^' || final == '@') {
    if (first == 27 && n.size() >= 3) {  // xterm's modifyOtherKeys form
      if (const auto event = CodePointKey(n[2], ModifiersAt(n, 1))) return Emit(length, *event);
      return Consumed(length);
    }
    const auto key = TildeKey(first);
    if (first == 200 && final == '~') return {Token::kPasteStarts, length, {}};
    if (!key) return Consumed(length);  // a stray paste end marker and the like
    int modifiers = ModifiersAt(n, 1);
    if (final == '^') modifiers |= kCtrl;
    if (final == '@') modifiers |= kCtrl | kShift;
    return Emit(length, NamedKeyEvent(*key, modifiers));
  }
  if (final == 'u') {
    if (const auto event = CodePointKey(first, ModifiersAt(n, 1))) return Emit(length, *event);
    return Consumed(length);
  }
  if (final == 't' && first == 6 && n.size() == 3) {  // ESC [ 6 ; height ; width t
    TerminalEvent answer;
    answer.kind = TerminalEvent::Kind::kCellSize;
    answer.cellHeight = n[1], answer.cellWidth = n[2];
    return Emit(length, answer);
  }
  if (final == 'Z') return Emit(length, TerminalEvent::Extended(kScanShiftTab));
  if (final >= 'a' && final <= 'd' && params.empty())  // rxvt's Shift-arrows
    return Emit(length, NamedKeyEvent(*LetterKey(char(final - 'a' + 'A')), kShift));
  if (const auto key = LetterKey(final)) return Emit(length, NamedKeyEvent(*key, ModifiersAt(n, 1)));
  return Consumed(length);  // focus reports, keypad 5, answers to queries never asked
}

// ESC O ... : SS3, the cursor and keypad keys in application mode and xterm's F1..F4.
std::optional<Token> SingleShift(std::string_view s) {
  if (s.size() < 3) return Incomplete();
  std::size_t i = 2;
  int modifiers = 0;
  if (s[i] >= '1' && s[i] <= '9') {  // old xterm: ESC O 5 P
    modifiers = s[i] - '1';
    if (++i == s.size()) return Incomplete();
  }
  const char final = s[i];
  if (const auto key = LetterKey(final)) return Emit(i + 1, NamedKeyEvent(*key, modifiers));
  if (final >= 'a' && final <= 'd')  // rxvt's Ctrl-arrows
    return Emit(i + 1, NamedKeyEvent(*LetterKey(char(final - 'a' + 'A')), kCtrl));
  if (const auto event = KeypadKey(final)) return Emit(i + 1, *event);
  return std::nullopt;  // Alt-O, then whatever followed
}

// A UTF-8 sequence: the code page 437 character it shows, if any.
Token Utf8Key(std::string_view s) {
  const Utf8Character decoded = DecodeUtf8(s);
  if (decoded.status == Utf8Character::kIncomplete) return Incomplete();
  if (decoded.status == Utf8Character::kComplete) {
    if (const auto c = UnicodeToCp437(decoded.codePoint))
      return Emit(decoded.length, TerminalEvent::Key(*c, 0));
  }
  return Consumed(decoded.length);
}

Token WithAlt(Token token) {
  for (TerminalEvent& event : token.events) {
    if (event.kind != TerminalEvent::Kind::kKey) continue;
    // The Alt form of a named key: find it by its plain or modified scan code.
    for (const KeyScans& scans : kNamedScans) {
      if (event.key.character == 0 &&
          (event.key.scan == scans.plain || event.key.scan == scans.shift ||
           event.key.scan == scans.ctrl)) {
        event.key.scan = scans.alt;
        break;
      }
    }
  }
  return token;
}

Token NextToken(std::string_view s) {
  const uint8_t b = uint8_t(s[0]);
  if (b >= 0x80) return Utf8Key(s);
  if (b != 0x1B) return Emit(1, PlainByte(b));
  if (s.size() < 2) return Incomplete();
  const uint8_t next = uint8_t(s[1]);
  if (next == '[') return ControlSequence(s);
  if (next == 'O') {
    if (auto token = SingleShift(s)) return *token;
    return Emit(2, *AltOf('O'));
  }
  if (next == 0x1B) {
    // Esc Esc [ ...: an Alt-modified key from terminals that prefix Esc for Alt.
    if (s.size() < 3) return Incomplete();
    if (s[2] == '[' || s[2] == 'O') {
      Token inner = s[2] == '[' ? ControlSequence(s.substr(1))
                                : SingleShift(s.substr(1)).value_or(Emit(2, *AltOf('O')));
      if (inner.status == Token::kIncomplete) return inner;
      inner.length += 1;
      return WithAlt(std::move(inner));
    }
    return Emit(1, PlainByte(0x1B));
  }
  if (const auto alt = AltOf(next)) return Emit(2, *alt);
  if (next >= 0x80) return Emit(1, PlainByte(0x1B));  // Esc, then a character
  return Consumed(2);  // Alt with a key the PC has no code for
}

// What is left when no more bytes come: a sequence cut short.
Token FlushToken(std::string_view s) {
  if (uint8_t(s[0]) != 0x1B) return Consumed(s.size());  // an unfinished UTF-8 character
  if (s.size() == 1) return Emit(1, PlainByte(0x1B));
  const uint8_t next = uint8_t(s[1]);
  if (s.size() == 2) {
    if (next == 0x1B) return {Token::kDone, 2, {PlainByte(0x1B), PlainByte(0x1B)}};
    if (const auto alt = AltOf(next)) return Emit(2, *alt);  // Alt-[ and Alt-O
  }
  if (next == 0x1B) return Emit(1, PlainByte(0x1B));
  return Consumed(s.size());
}

}  // namespace

std::vector<TerminalEvent> KeyDecoder::Feed(std::string_view bytes) {
  pending_.append(bytes);
  std::vector<TerminalEvent> out;
  Decode(false, out);
  return out;
}

std::vector<TerminalEvent> KeyDecoder::Flush() {
  std::vector<TerminalEvent> out;
  Decode(true, out);
  return out;
}

void KeyDecoder::Decode(bool final, std::vector<TerminalEvent>& out) {
  std::size_t at = 0;
  while (at < pending_.size()) {
    if (inPaste_) {
      const std::size_t taken = TakePaste(out, at);
      if (taken == 0) break;
      at += taken;
      continue;
    }
    const std::string_view rest = std::string_view(pending_).substr(at);
    Token token = NextToken(rest);
    if (token.status == Token::kIncomplete) {
      if (!final) break;
      token = FlushToken(rest);
    }
    if (token.status == Token::kPasteStarts) inPaste_ = true;
    out.insert(out.end(), token.events.begin(), token.events.end());
    at += std::max<std::size_t>(token.length, 1);
  }
  pending_.erase(0, at);
}

std::size_t KeyDecoder::TakePaste(std::vector<TerminalEvent>& out, std::size_t at) {
  const std::string_view rest = std::string_view(pending_).substr(at);
  const std::size_t end = rest.find(kPasteEnd);
  std::size_t text = end;
  if (end == std::string_view::npos) {
    // Keep back what may be the start of the end marker.
    text = rest.size();
    for (std::size_t keep = std::min(rest.size(), kPasteEnd.size() - 1); keep > 0; --keep) {
      if (kPasteEnd.starts_with(rest.substr(rest.size() - keep))) {
        text = rest.size() - keep;
        break;
      }
    }
  }
  PastedPiece piece = paste_.Add(rest.substr(0, text));
  if (end != std::string_view::npos) {
    const PastedPiece last = paste_.Finish();
    piece.text += last.text;
    piece.standIns += last.standIns;
    inPaste_ = false;
  }
  if (!piece.text.empty()) out.push_back(TerminalEvent::Paste(std::move(piece)));
  return end == std::string_view::npos ? text : end + kPasteEnd.size();
}

}  // namespace kolbrix
