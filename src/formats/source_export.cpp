#include "formats/source_export.h"

#include <algorithm>

namespace kolbrix {

namespace {

constexpr char kLineEnd[] = "\r\n";

class SourceText {
 public:
  SourceText() { out_.reserve(1 << 20); }
  SourceText& operator<<(const std::string& text) {
    out_.insert(out_.end(), text.begin(), text.end());
    return *this;
  }
  SourceText& operator<<(const char* text) {
    while (*text) out_.push_back(uint8_t(*text++));
    return *this;
  }
  SourceText& operator<<(int value) { return *this << std::to_string(value); }
  // A character between apostrophes, byte for byte; only for those Printable says.
  SourceText& Quoted(uint8_t c) {
    out_.push_back('\'');
    out_.push_back(c);
    out_.push_back('\'');
    return *this;
  }
  SourceText& Hex2(uint8_t value) {
    constexpr char kDigits[] = "0123456789ABCDEF";
    out_.push_back(uint8_t(kDigits[value >> 4]));
    out_.push_back(uint8_t(kDigits[value & 15]));
    return *this;
  }
  ByteVector Take() { return std::move(out_); }

 private:
  ByteVector out_;
};

// Characters a literal between apostrophes carries in every compiler: printable ASCII. A byte
// above 127 is a raw byte of no known code page to a compiler (g++ refuses it as narrowing),
// line ends and NUL break the line; those, and each language's own escapes, go as numbers.
bool Printable(uint8_t c) { return c >= 0x20 && c < 0x7F && c != '\''; }

// 0-based over the page's rows, row after row; blank past the picture's edges.
Cell CellNumber(PictureView picture, PageSize size, int index) {
  const int column = index % size.width + 1, row = index / size.width + 1;
  return column <= picture.width && row <= picture.rows ? picture.At(column, row) : kBlankCell;
}

int Cells(PageSize size) { return size.width * size.rows; }

}  // namespace

bool IsSourceIdentifier(const std::string& identifier) {
  if (identifier.size() < 2 || identifier.size() > 20) return false;
  if (identifier[0] >= '0' && identifier[0] <= '9') return false;
  return std::all_of(identifier.begin(), identifier.end(), [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
  });
}

ByteVector EncodeC(PictureView page, const std::string& n, PageSize size) {
  SourceText s;
  s << "/* Kolbrix C Screen Image */" << kLineEnd << kLineEnd;
  const int cells = Cells(size);
  s << "#define " << n << "_WIDTH " << size.width << kLineEnd;
  s << "#define " << n << "_DEPTH " << size.rows << kLineEnd;
  s << "#define " << n << "_LENGTH " << 2 * cells << kLineEnd;
  s << "unsigned char " << n << " [] =  {" << kLineEnd << "    ";
  for (int i = 0; i < cells; ++i) {
    const Cell cell = CellNumber(page, size, i);
    if ((i + 1) % 6 == 0) s << kLineEnd << "    ";
    if (Printable(cell.character) && cell.character != '\\') {
      s.Quoted(cell.character);
    } else {
      s << "0x";
      s.Hex2(cell.character);
    }
    s << ", 0x";
    s.Hex2(cell.attribute);
    s << (i + 1 == cells ? "};" : ",  ");
  }
  return s.Take();
}

ByteVector EncodePascal(PictureView page, const std::string& n, PageSize size) {
  SourceText s;
  s << "{ Kolbrix Pascal Screen Image }" << kLineEnd << kLineEnd;
  s << "Const " << kLineEnd;
  const int cells = Cells(size);
  s << "  " << n << "_WIDTH = " << size.width << ";" << kLineEnd;
  s << "  " << n << "_DEPTH = " << size.rows << ";" << kLineEnd;
  s << "  " << n << "_LEGTH = " << 2 * cells << ";" << kLineEnd;
  s << "  " << n << " : Array[1.." << 2 * cells << "] of Char = (" << kLineEnd;
  for (int i = 0; i < cells; ++i) {
    const Cell cell = CellNumber(page, size, i);
    if (cell.character == '\'')
      s << "''''";
    else if (Printable(cell.character))
      s.Quoted(cell.character);
    else
      s << "#" << int(cell.character);
    s << ", #" << int(cell.attribute) << (i + 1 == cells ? ");" : ",");
    if ((i + 1) % 5 == 0) s << kLineEnd;
  }
  return s.Take();
}

ByteVector EncodeAsm(PictureView page, const std::string& n, PageSize size) {
  SourceText s;
  s << "; Kolbrix ASM Screen Image " << kLineEnd;
  const int cells = Cells(size);
  s << n << "_WIDTH EQU " << size.width << kLineEnd;
  s << n << "_DEPTH EQU " << size.rows << kLineEnd;
  s << n << "_LENGTH EQU " << 2 * cells << kLineEnd;
  // A label on a line of its own, as nasm takes it; every DB line stands alone, with no comma
  // at its end for the next line to continue.
  s << n << ":" << kLineEnd;
  s << "DB   ";
  for (int i = 0; i < cells; ++i) {
    const Cell cell = CellNumber(page, size, i);
    if (Printable(cell.character))
      s.Quoted(cell.character);
    else
      s << int(cell.character);
    s << ", " << int(cell.attribute);
    if ((i + 1) % 9 == 0)
      s << kLineEnd << "DB   ";
    else if (i + 1 < cells)
      s << ",";
  }
  return s.Take();
}

}  // namespace kolbrix
