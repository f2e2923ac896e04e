#pragma once
#include <string>

#include "page/page_buffer.h"

namespace kolbrix {

// The title, author and group a page's next SAUCE form starts with: those of the file loaded
// into it, or of its last record. They live in the page's spare row 0, so they go wherever the
// page goes (page files, the shell's copy, undo) and page files keep their size and layout; a
// row 0 without the mark holds none.
struct SauceDefaults {
  std::string title;
  std::string author;
  std::string group;
  bool operator==(const SauceDefaults&) const = default;
};

SauceDefaults ReadSauceDefaults(const PageBuffer& page);
// Texts longer than the record's fields (35, 20, 20) are cut there.
void WriteSauceDefaults(PageBuffer& page, const SauceDefaults& defaults);

}  // namespace kolbrix
