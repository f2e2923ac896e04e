#include "formats/ansi_reader.h"

#include <algorithm>
#include <cstring>

#include "biosfont/bios_fonts.h"
#include "formats/utf8_text.h"
#include "page/palette_font.h"

namespace kolbrix {

namespace {

// ANSI colour number -> PC colour number.
constexpr uint8_t kPcColour[8] = {0, 4, 2, 6, 1, 5, 3, 7};
constexpr uint8_t kBell = 0x07;

// What each colour parameter does to the attribute, as bits kept and bits set, so that the
// common ones cost no chain of tests; the few that need more are `special`. Parameters not
// listed change nothing.
struct SgrEffect {
  uint8_t keep = 0xFF;
  uint8_t set = 0;
  bool special = false;
};
struct SgrEffects {
  std::array<SgrEffect, 256> of{};
  constexpr SgrEffects() {
    of[0] = {0x00, 0x07, false};  // reset
    of[1] = {0xFF, 0x08, false};  // bright
    of[5] = {0xFF, 0x80, false};  // blink
    of[25] = {0x7F, 0x00, false};  // blink off
    for (int c = 0; c < 8; ++c) {
      of[std::size_t(30 + c)] = {0xF8, kPcColour[c], false};
      of[std::size_t(40 + c)] = {0x8F, uint8_t(kPcColour[c] << 4), false};
    }
    of[7].special = of[38].special = of[48].special = true;  // reverse, extended colours
  }
};
constexpr SgrEffects kSgrEffects;

// Clearing is frequent in animated pictures: four cells per store.
void FillCells(Cell* from, Cell* to, Cell value) {
  const uint64_t four = uint64_t(value.Word()) * 0x0001000100010001ull;
  for (; from + 4 <= to; from += 4) std::memcpy(static_cast<void*>(from), &four, 8);
  for (; from < to; ++from) *from = value;
}

// The 256 colours of later terminals: 16 system colours, a 6 x 6 x 6 cube, 24 greys.
void Rgb256(int index, int& red, int& green, int& blue) {
  static constexpr uint8_t kSystem[16][3] = {
      {0, 0, 0},     {205, 0, 0},   {0, 205, 0},   {205, 205, 0},   {0, 0, 238},   {205, 0, 205},
      {0, 205, 205}, {229, 229, 229}, {127, 127, 127}, {255, 0, 0},  {0, 255, 0},   {255, 255, 0},
      {92, 92, 255}, {255, 0, 255}, {0, 255, 255}, {255, 255, 255}};
  static constexpr uint8_t kLevel[6] = {0, 95, 135, 175, 215, 255};
  if (index < 16) {
    red = kSystem[index][0], green = kSystem[index][1], blue = kSystem[index][2];
  } else if (index < 232) {
    const int i = index - 16;
    red = kLevel[i / 36], green = kLevel[i / 6 % 6], blue = kLevel[i % 6];
  } else {
    red = green = blue = 8 + 10 * (index - 232);
  }
}

}  // namespace

AnsiReader::AnsiReader(Picture& picture, const Palette& palette, bool lineFeedReturns,
                       bool deferredWrap)
    : picture_(picture),
      rgb_(TextColours(palette)),
      lineFeedReturns_(lineFeedReturns),
      deferredWrap_(deferredWrap),
      width_(picture.Width()),
      lastRow_(picture.MaxRows()) {
  picture_.Reset(width_);
}

int AnsiReader::Parameter(int index) const {
  return index <= std::min<int>(parameterCount_, int(parameters_.size())) ? parameters_[index - 1]
                                                                          : 0;
}

int AnsiReader::Count(int index) const {
  int n = Parameter(index);
  return n == 0 ? 1 : n;
}

// Everything a byte may lead to is inlined here: a call and a return for each control
// sequence cost as much as reading it.
[[gnu::flatten]] void AnsiReader::Feed(ByteSpan bytes) {
  const uint8_t* p = bytes.data();
  const uint8_t* const end = p + bytes.size();
  block_ = p;
  while (p < end) {
    if (state_ == State::Text) {
      // Bytes from 0x20 up are all plain characters: a run of them goes straight into the row.
      // In locals: a store to a cell could otherwise be the reader's own state, to the compiler.
      while (p < end && *p >= 0x20) {
        if (column_ > width_) NextLine();  // a wrap that waited
        Cell* cell = picture_.Row(row_) + (column_ - 1);
        const uint8_t attribute = attribute_;
        const uint8_t* const stop = p + std::min<std::ptrdiff_t>(end - p, width_ - column_ + 1);
        const uint8_t* const from = p;
        while (p < stop && *p >= 0x20) *cell++ = Cell{*p++, attribute};
        if (direct_ != nullptr) MarkDirect(column_, column_ + int(p - from) - 1, directForeground_);
        column_ += int(p - from);
        if (column_ > width_ && !deferredWrap_) NextLine();
      }
      if (p == end) break;
    }
    const uint8_t c = *p++;
    if (c == 0x1B && state_ == State::Text && p < end && *p == '[') {
      p = ReadControl(p + 1, end);
      continue;
    }
    switch (state_) {
      case State::Text:
        if (c == 0x1B) {
          state_ = State::Escape;
        } else if (c == 0x09) {
          if (column_ < width_ - 8) column_ = (column_ / 8 + 1) * 8;
        } else {
          Put(c);
        }
        break;
      case State::Escape:
        AfterEscape(c);
        break;
      case State::Control:
        if (c >= '0' && c <= '9') {
          AddDigit(c);
        } else if (c == ';') {
          NextParameter();
        } else if (c >= 0x40 && c <= 0x7E) {
          at_ = p;
          Final(c);
          state_ = State::Text;
        } else if (c == '?') {
          privateMarker_ = true;
        }
        break;
      case State::EscapeOther:
        if (c >= 0x30 && c <= 0x7E) state_ = State::Text;  // the final byte
        break;
      case State::String:
        if (c == kBell) state_ = State::Text;
        else if (c == 0x1B) state_ = State::StringEscape;
        break;
      case State::StringEscape:
        state_ = c == '\\' ? State::Text : c == 0x1B ? State::StringEscape : State::String;
        break;
    }
  }
  fed_ += bytes.size();
}

// Only the slots in use are cleared, each as its parameter begins.
void AnsiReader::StartControl() {
  parameterCount_ = 1;
  parameters_[0] = 0;
  privateMarker_ = false;
}

void AnsiReader::NextParameter() {
  if (parameterCount_ < int(parameters_.size())) parameters_[std::size_t(parameterCount_)] = 0;
  if (parameterCount_ < 255) ++parameterCount_;
}

void AnsiReader::AddDigit(uint8_t c) {
  // Parameters past the last slot are read and dropped.
  if (parameterCount_ <= int(parameters_.size())) {
    uint8_t& n = parameters_[std::size_t(parameterCount_ - 1)];
    n = uint8_t(n * 10 + (c - '0'));
  }
}

// Most of an animated picture is control sequences: one that lies whole in the block is read
// here in one loop, its number kept in a register, rather than a byte at a time through the
// states. Anything else (the block's end, a control byte inside the sequence) goes on in the
// Control state from where it stopped, with the same parameters.
const uint8_t* AnsiReader::ReadControl(const uint8_t* p, const uint8_t* end) {
  int count = 1;
  unsigned number = 0;  // kept modulo 256, as a parameter slot keeps it
  auto keep = [&] {
    if (count <= int(parameters_.size())) parameters_[std::size_t(count - 1)] = uint8_t(number);
  };
  privateMarker_ = false;
  for (; p < end && *p >= 0x20 && *p <= 0x7E; ++p) {
    const uint8_t c = *p;
    if (unsigned(c - '0') < 10) {
      number = number * 10 + unsigned(c - '0');
    } else if (c == '?') {
      privateMarker_ = true;
    } else if (c == ';') {
      keep();
      number = 0;
      if (count < 255) ++count;
    } else if (c >= 0x40) {
      keep();
      parameterCount_ = count;
      at_ = p + 1;
      Final(c);
      return p + 1;
    }
  }
  keep();
  parameterCount_ = count;
  state_ = State::Control;
  return p;
}

void AnsiReader::AfterEscape(uint8_t c) {
  state_ = State::Text;
  if (c == '[') {
    state_ = State::Control;
    StartControl();
  } else if (c == ']' || c == 'P' || c == 'X' || c == '^' || c == '_') {
    state_ = State::String;
  } else if (c == '7') {
    savedColumn_ = column_, savedRow_ = row_;
  } else if (c == '8') {
    column_ = savedColumn_, row_ = savedRow_;
  } else if (c >= 0x20 && c <= 0x2F) {
    state_ = State::EscapeOther;
  } else if (c >= 0x30 && c <= 0x7E) {
    // A two-byte sequence the reader does not know: dropped whole.
  } else {
    Put(c);  // not a sequence: the ESC alone is dropped
  }
}

void AnsiReader::KeepDirectColours(DirectColours& colours) {
  direct_ = &colours;
  direct_->Reset(width_);
}

void AnsiReader::PutGlyph(uint8_t glyph) {
  if (state_ == State::Text) {
    PutCharacter(glyph);
  } else {
    const uint8_t beyondAscii = 0x80;  // inside a sequence a character is one byte of it
    Feed(ByteSpan(&beyondAscii, 1));
  }
}

void AnsiReader::Put(uint8_t c) {
  switch (c) {
    case 0x08:
      SettleWrap();
      if (column_ > 1) {
        --column_;
        picture_.At(column_, row_) = Cell{0x20, attribute_};
      }
      return;
    case 0x0A:
      SettleWrap();
      Down(1);
      if (lineFeedReturns_) column_ = 1;
      return;
    case 0x0D:
      column_ = 1;
      return;
    case 0x09:
    case 0x0C:
      return;
    default:
      PutCharacter(c);  // 0x00 too: a console shows it as a blank cell
  }
}

void AnsiReader::EraseToLineEnd() {
  Cell* line = picture_.Row(row_);
  FillCells(line + column_ - 1, line + width_, Cell{0x20, attribute_});
  if (direct_ != nullptr) MarkDirect(column_, width_, 0);  // blanks in the background given
}

void AnsiReader::Final(uint8_t c) {
  SettleWrap();
  switch (c) {
    case 'A':
      row_ = std::max(1, row_ - Count(1));
      break;
    case 'B':
      Down(Count(1));
      break;
    case 'C':
      column_ = std::min(width_, column_ + Count(1));
      break;
    case 'D':
      column_ = std::max(1, column_ - Count(1));
      break;
    case 'H':
    case 'f':
      row_ = 1;
      Down(Count(1) - 1);
      column_ = std::min(width_, Count(2));
      break;
    case 'J':
      if (Parameter(1) == 0) {
        EraseToLineEnd();
      } else if (Parameter(1) == 1 || Parameter(1) == 2) {
        if (beforeClear_) beforeClear_();
        picture_.Truncate(0);  // rows not written again read as blank
        if (direct_ != nullptr) direct_->Clear();
        row_ = 1;
        column_ = 1;
      }
      break;
    case 'K':
      EraseToLineEnd();
      break;
    case 'm':
      SetColours();
      break;
    case 't':
      SetDirectColour();
      break;
    case 'h':
    case 'l':
      // iCE colours on (bit 7 a bright background) or off (blink), as some editors write.
      if (privateMarker_ && Parameter(1) == 33) iceColours_ = c == 'h';
      break;
    case 's':
      savedColumn_ = column_;
      savedRow_ = row_;
      break;
    case 'u':
      column_ = savedColumn_;
      row_ = savedRow_;
      break;
    default:
      break;
  }
}

int AnsiReader::Nearest(int red, int green, int blue) const {
  int best = 0;
  long bestDistance = -1;
  for (int colour = 0; colour < 16; ++colour) {
    const int dr = red - rgb_[std::size_t(colour * 3)];
    const int dg = green - rgb_[std::size_t(colour * 3 + 1)];
    const int db = blue - rgb_[std::size_t(colour * 3 + 2)];
    const long distance = long(dr) * dr + long(dg) * dg + long(db) * db;
    if (bestDistance < 0 || distance < bestDistance) best = colour, bestDistance = distance;
  }
  return best;
}

int AnsiReader::NearestOf256(int index) const {
  // The 16 system colours are the text colours themselves, in ANSI order.
  if (index < 16) return kPcColour[index & 7] | (index & 8);
  int red, green, blue;
  Rgb256(index, red, green, blue);
  return Nearest(red, green, blue);
}

void AnsiReader::SetColours() {
  const int count = std::min<int>(parameterCount_, int(parameters_.size()));
  uint8_t& a = attribute_;
  for (int i = 1; i <= count; ++i) {
    const int p = parameters_[std::size_t(i - 1)];
    // A colour of the 16 (or their reset) ends the direct one given before.
    if (p == 0 || (p >= 30 && p <= 37) || p == 39) directForeground_ = 0;
    if (p == 0 || (p >= 40 && p <= 47) || p == 49) directBackground_ = 0;
    if (const SgrEffect effect = kSgrEffects.of[std::size_t(p)]; !effect.special) {
      a = uint8_t((a & effect.keep) | effect.set);
    } else if (p == 7) {
      a = uint8_t((a & 0x80) | ((a & 0x07) << 4) | ((a >> 4) & 0x07));
      std::swap(directForeground_, directBackground_);
    } else {
      // 38;5;N or 38;2;R;G;B (48 for the background): one colour from what follows.
      int colour = -1;
      uint32_t direct = 0;
      if (Parameter(i + 1) == 5 && i + 2 <= count) {
        const int index = Parameter(i + 2);
        colour = NearestOf256(index);
        if (index >= 16) {
          int red, green, blue;
          Rgb256(index, red, green, blue);
          direct = DirectColours::Rgb(red, green, blue);
        }
        i += 2;
      } else if (Parameter(i + 1) == 2 && i + 4 <= count) {
        colour = Nearest(Parameter(i + 2), Parameter(i + 3), Parameter(i + 4));
        direct = DirectColours::Rgb(Parameter(i + 2), Parameter(i + 3), Parameter(i + 4));
        i += 4;
      } else {
        break;  // malformed: the rest of the sequence cannot be told apart
      }
      if (p == 38) {
        SetForeground(colour);
        directForeground_ = direct;
      } else {
        SetBackground(colour);
        directBackground_ = direct;
      }
    }
  }
}

void AnsiReader::SetDirectColour() {
  // ESC [ 0 ; R ; G ; B t sets the background, ESC [ 1 ; R ; G ; B t the foreground.
  if (parameterCount_ < 4) return;
  const int colour = Nearest(Parameter(2), Parameter(3), Parameter(4));
  const uint32_t direct = DirectColours::Rgb(Parameter(2), Parameter(3), Parameter(4));
  if (Parameter(1) == 0) {
    SetBackground(colour);
    directBackground_ = direct;
  } else if (Parameter(1) == 1) {
    SetForeground(colour);
    directForeground_ = direct;
  }
}

bool LinesEndWithoutCarriageReturn(PictureInput& input) {
  bool carriageReturn = false;
  (void)input.StreamText([&](ByteSpan block) {
    carriageReturn = std::memchr(block.data(), 0x0D, block.size()) != nullptr;
    return !carriageReturn;
  });
  return !carriageReturn;
}

FormatResult ReadAnsiFrames(PictureInput& input, LoadedPicture& loaded, std::size_t frameBytes,
                            const std::function<bool(std::size_t)>& frame) {
  loaded.picture.Reset(input.Columns(loaded.picture.Width()));
  // UTF-8 comes from today's terminal editors, and wraps as their terminals do.
  const bool utf8 = IsUtf8Text(input);
  AnsiReader reader(loaded.picture, loaded.palette, LinesEndWithoutCarriageReturn(input), utf8);
  reader.KeepDirectColours(loaded.direct);
  Utf8Text text(reader);
  std::size_t read = 0;  // bytes of the text fed
  bool going = true;
  auto take = [&](std::size_t at) {
    if (going && frame && loaded.picture.Rows() > 0) going = frame(at);
  };
  // UTF-8 text reaches the reader a little shorter: its position is near enough for timing.
  if (frame && frameBytes == 0) reader.BeforeClear([&] { take(reader.Position()); });
  auto feed = [&](ByteSpan bytes) {
    if (utf8) text.Feed(bytes);
    else reader.Feed(bytes);
    read += bytes.size();
  };
  const FormatResult result = input.StreamText([&](ByteSpan block) {
    if (frameBytes == 0 || !frame) {
      feed(block);
      return going;
    }
    // A frame at every `frameBytes` of the text, as a modem would have shown it.
    while (!block.empty() && going) {
      const std::size_t left = frameBytes - read % frameBytes;
      const std::size_t n = std::min(left, block.size());
      feed(block.first(n));
      block = block.subspan(n);
      if (n == left) take(read);
    }
    return going;
  });
  if (utf8) text.Finish();
  loaded.iceColours = reader.IceColours();
  if (utf8 && text.Unknown() > 0)
    loaded.notes.push_back(std::to_string(text.Unknown()) +
                           " of its UTF-8 characters have no glyph in code page 437: drawn as ?");
  // The picture as it ends is the last frame, unless a frame at the same byte showed it.
  if (result.ok() && (frameBytes == 0 || read % frameBytes != 0)) take(read);
  return result;
}

FormatResult ReadAnsi(PictureInput& input, LoadedPicture& loaded) {
  return ReadAnsiFrames(input, loaded, 0, nullptr);
}

void DecodeAnsi(ByteSpan file, Picture& picture) {
  PictureInput input(file);
  LoadedPicture loaded{std::move(picture), DefaultDacPalette(), {}, false, std::nullopt, {}};
  (void)ReadAnsi(input, loaded);
  picture = std::move(loaded.picture);
}

}  // namespace kolbrix
