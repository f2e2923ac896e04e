#include "tools/asset_compiler/picture_source.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <optional>
#include <sstream>

#include "text/cp437.h"
#include "text/utf8.h"

namespace kolbrix::assets {

namespace {

struct Fault {
  std::string message;
};

// Decodes UTF-8; a malformed sequence is a fault, not a replacement character.
std::vector<char32_t> CodePoints(std::string_view text) {
  std::vector<char32_t> out;
  while (!text.empty()) {
    const Utf8Character c = DecodeUtf8(text);
    if (c.status != Utf8Character::kComplete) throw Fault{"malformed UTF-8"};
    out.push_back(c.codePoint);
    text.remove_prefix(c.length);
  }
  return out;
}

std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    if (i >= line.size() || line[i] == '#') break;  // the rest is a comment
    std::size_t end = i;
    while (end < line.size() && line[end] != ' ' && line[end] != '\t') ++end;
    words.push_back(line.substr(i, end - i));
    i = end;
  }
  return words;
}

int Number(std::string_view word, int base, int low, int high, const char* what) {
  int value = 0;
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value, base);
  if (error != std::errc() || end != word.data() + word.size() || value < low || value > high) {
    std::ostringstream message;
    message << what << " must be " << (base == 16 ? "hexadecimal " : "") << "within "
            << (base == 16 ? std::hex : std::dec) << low << ".." << high << ", not '" << word
            << "'";
    throw Fault{message.str()};
  }
  return value;
}

class Parser {
 public:
  Parser(std::string_view source, const Font& font, const Palette& palette) {
    font_ = font;
    palette_ = palette;
    std::size_t start = 0;
    while (start <= source.size()) {
      std::size_t end = source.find('\n', start);
      if (end == std::string_view::npos) end = source.size();
      std::string_view line = source.substr(start, end - start);
      if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
      lines_.push_back(line);
      if (end == source.size()) break;
      start = end + 1;
    }
    for (int digit = 0; digit < 16; ++digit)
      legend_[char32_t("0123456789ABCDEF"[digit])] = uint8_t(digit);
  }

  CompiledPicture Run() {
    while (next_ < lines_.size()) {
      line_ = next_++;
      const auto words = Words(lines_[line_]);
      if (words.empty()) continue;
      Statement(words);
    }
    if (width_ == 0) throw Fault{"no 'size' line"};
    line_ = lines_.size() - 1;
    if (chars_.empty()) throw Fault{"no 'chars' layer"};
    if (colours_.empty()) throw Fault{"no 'colours' layer"};
    return Build();
  }

  std::size_t Line() const { return line_ + 1; }

 private:
  void Expect(const std::vector<std::string_view>& words, std::size_t count) {
    if (words.size() != count)
      throw Fault{"'" + std::string(words[0]) + "' takes " + std::to_string(count - 1) +
                  " value(s)"};
  }

  void Statement(const std::vector<std::string_view>& words) {
    const std::string_view key = words[0];
    if (key == "kind") {
      Expect(words, 2);
      if (words[1] == "cells") {
        kind_ = PictureKind::kCells;
      } else if (words[1] == "adf") {
        kind_ = PictureKind::kAdf;
      } else {
        throw Fault{"kind is 'cells' or 'adf'"};
      }
    } else if (key == "size") {
      Expect(words, 3);
      width_ = Number(words[1], 10, 1, 132, "the width");
      height_ = Number(words[2], 10, 1, 400, "the height");
    } else if (key == "version") {
      Expect(words, 2);
      version_ = uint8_t(Number(words[1], 10, 0, 255, "the version"));
    } else if (key == "cells") {
      Expect(words, 2);
      cellCount_ = Number(words[1], 10, 1, 132 * 400, "the cell count");
    } else if (key == "colour") {
      Colour();
    } else if (key == "register") {
      Expect(words, 5);
      const int reg = Number(words[1], 10, 0, 63, "the register");
      for (int i = 0; i < 3; ++i)
        palette_[std::size_t(reg * 3 + i)] = uint8_t(Number(words[std::size_t(2 + i)], 10, 0, 63,
                                                            "a colour component"));
    } else if (key == "glyph") {
      Expect(words, 2);
      Glyph(Number(words[1], 16, 0, 255, "the glyph code"));
    } else if (key == "chars") {
      Expect(words, 1);
      charsLine_ = next_;
      chars_ = Layer("chars");
    } else if (key == "colours") {
      Expect(words, 1);
      coloursLine_ = next_;
      colours_ = Layer("colours");
    } else {
      throw Fault{"unknown statement '" + std::string(key) + "'"};
    }
  }

  // colour <letter> <attribute>: the letter is the one character after "colour " (a blank and
  // '#' included, '|' excepted), taken from the line itself because Words would drop those.
  void Colour() {
    const std::string_view line = lines_[line_];
    const auto text = CodePoints(line.substr(line.find("colour") + 6));
    if (text.size() < 4 || text[0] != ' ' || text[2] != ' ')
      throw Fault{"colour <letter> <hex attribute>"};
    if (text[1] == '|') throw Fault{"'|' cannot be a colour letter"};
    std::string rest;
    for (std::size_t i = 3; i < text.size(); ++i) {
      if (text[i] > 0x7F) throw Fault{"colour <letter> <hex attribute>"};
      rest += char(text[i]);
    }
    const auto words = Words(rest);
    if (words.size() != 1) throw Fault{"colour <letter> <hex attribute>"};
    legend_[text[1]] = uint8_t(Number(words[0], 16, 0, 255, "the attribute"));
  }

  void Glyph(int code) {
    for (int row = 0; row < 16; ++row) {
      const auto cells = Row(8, "glyph");
      uint8_t bits = 0;
      for (int x = 0; x < 8; ++x) {
        if (cells[std::size_t(x)] == '#') {
          bits = uint8_t(bits | (0x80 >> x));
        } else if (cells[std::size_t(x)] != '.') {
          throw Fault{"a glyph row holds only '#' and '.'"};
        }
      }
      font_[std::size_t(code * 16 + row)] = bits;
    }
  }

  std::vector<std::vector<char32_t>> Layer(const char* name) {
    if (width_ == 0) throw Fault{"'size' must come before the layers"};
    std::vector<std::vector<char32_t>> rows;
    for (int row = 0; row < height_; ++row) {
      if (next_ >= lines_.size() || lines_[next_].empty() || lines_[next_][0] != '|') {
        line_ = std::min(next_, lines_.size() - 1);
        throw Fault{std::string("the ") + name + " layer ends early: it needs " +
                    std::to_string(height_) + " rows, it has " + std::to_string(row)};
      }
      rows.push_back(Row(width_, name));
    }
    return rows;
  }

  // The next line as one row of a layer: '|', exactly `width` characters, '|'.
  std::vector<char32_t> Row(int width, const char* name) {
    if (next_ >= lines_.size()) throw Fault{std::string("the ") + name + " layer ends early"};
    line_ = next_++;
    const auto text = CodePoints(lines_[line_]);
    if (text.size() < 2 || text.front() != '|' || text.back() != '|')
      throw Fault{std::string("a ") + name + " row starts and ends with '|'"};
    if (int(text.size()) - 2 != width)
      throw Fault{std::string("a ") + name + " row holds " + std::to_string(width) +
                  " characters, this one " + std::to_string(text.size() - 2)};
    return {text.begin() + 1, text.end() - 1};
  }

  CompiledPicture Build() {
    CompiledPicture picture{kind_, width_, height_, {}};
    std::vector<uint8_t>& out = picture.bytes;
    if (kind_ == PictureKind::kAdf) {
      out.push_back(version_);
      out.insert(out.end(), palette_.begin(), palette_.begin() + 192);
      out.insert(out.end(), font_.begin(), font_.end());
    } else if (cellCount_ != 0) {
      throw Fault{"'cells' is for ADF pictures"};
    }
    const int cells = cellCount_ != 0 ? cellCount_ : width_ * height_;
    if (cells > width_ * height_) throw Fault{"more cells than the picture has"};
    for (int i = 0; i < cells; ++i) {
      const int row = i / width_, column = i % width_;
      const char32_t glyph = chars_[std::size_t(row)][std::size_t(column)];
      const char32_t letter = colours_[std::size_t(row)][std::size_t(column)];
      const std::optional<uint8_t> character = UnicodeToCp437(glyph);
      std::ostringstream where;
      where << " at column " << column + 1 << ", row " << row + 1;
      if (!character) {
        line_ = charsLine_ + std::size_t(row);
        std::ostringstream message;
        message << "U+" << std::hex << std::uppercase << uint32_t(glyph)
                << " is not a code page 437 character" << where.str();
        throw Fault{message.str()};
      }
      const auto found = legend_.find(letter);
      if (found == legend_.end()) {
        line_ = coloursLine_ + std::size_t(row);
        std::string utf8;
        AppendUtf8(utf8, letter);
        throw Fault{"colour letter '" + utf8 + "' has no 'colour' line" + where.str()};
      }
      out.push_back(*character);
      out.push_back(found->second);
    }
    return picture;
  }

  std::vector<std::string_view> lines_;
  std::size_t next_ = 0;
  std::size_t line_ = 0;
  std::size_t charsLine_ = 0, coloursLine_ = 0;  // where each layer's first row is
  PictureKind kind_ = PictureKind::kCells;
  int width_ = 0, height_ = 0, cellCount_ = 0;
  uint8_t version_ = 1;
  std::map<char32_t, uint8_t> legend_;
  Font font_{};
  Palette palette_{};
  std::vector<std::vector<char32_t>> chars_, colours_;
};

}  // namespace

CompileResult CompilePicture(std::string_view source, const Font& defaultFont,
                             const Palette& defaultPalette) {
  Parser parser(source, defaultFont, defaultPalette);
  try {
    return {parser.Run(), {}};
  } catch (const Fault& fault) {
    return {{}, "line " + std::to_string(parser.Line()) + ": " + fault.message};
  }
}

}  // namespace kolbrix::assets
