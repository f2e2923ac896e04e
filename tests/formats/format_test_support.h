#pragma once
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <string_view>

#include "formats/format_result.h"
#include "page/page_buffer.h"
#include "support/file_contents.h"
#include "page/picture.h"

namespace kolbrix::testing {

inline ByteVector Bytes(std::string_view text) { return ByteVector(text.begin(), text.end()); }
// A literal with every byte it holds, zero bytes included.
template <std::size_t N>
ByteVector Bytes(const char (&text)[N]) {
  return ByteVector(text, text + N - 1);
}
inline std::string Text(const ByteVector& bytes) { return std::string(bytes.begin(), bytes.end()); }

// Every row of the page, the spare row 0 and the margin row too, blank.
inline std::unique_ptr<PageBuffer> BlankPage() {
  auto page = std::make_unique<PageBuffer>();
  page->cells.fill(kBlankCell);
  return page;
}

// A picture as the page shows it: its top-left 80 x 400 cells in rows 1..400.
inline std::unique_ptr<PageBuffer> OnPage(const Picture& picture) {
  auto page = BlankPage();
  ShowOnPage(picture, *page);
  return page;
}

inline void PutText(PageBuffer& page, int column, int row, std::string_view text, uint8_t attribute) {
  for (char c : text) page.At(column++, row) = Cell{uint8_t(c), attribute};
}

// Rows `first`..`last` filled with random cells drawn from `characters` (all 256 when empty).
inline void FillRandom(PageBuffer& page, int first, int last, uint32_t seed,
                       const std::string& excluded = "") {
  std::mt19937 random(seed);
  for (int row = first; row <= last; ++row)
    for (int column = 1; column <= kPageColumns; ++column) {
      uint8_t c;
      do {
        // Plenty of blanks, so held-back runs of every length occur.
        c = random() % 4 == 0 ? 0x20 : uint8_t(random());
      } while (excluded.find(char(c)) != std::string::npos);
      uint8_t a = random() % 3 == 0 ? 0x07 : uint8_t(random());
      if (random() % 5 == 0) a &= 0x0F;
      page.At(column, row) = Cell{c, a};
    }
}

class TempDir {
 public:
  TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "kolbrix-formats-XXXXXX").string();
    path_ = ::mkdtemp(pattern.data());
  }
  ~TempDir() { std::filesystem::remove_all(path_); }
  std::string operator/(const std::string& name) const { return (path_ / name).string(); }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

inline void WriteFile(const std::string& path, const ByteVector& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// The corpus of pictures made by others, or empty when it is not there.
inline std::filesystem::path CorpusDir() {
  const char* shared = std::getenv("KOLBRIX_SHARED");
  if (shared == nullptr) return {};
  std::filesystem::path dir = std::filesystem::path(shared) / "corpus";
  return std::filesystem::is_directory(dir) ? dir : std::filesystem::path();
}

}  // namespace kolbrix::testing
