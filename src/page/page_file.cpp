#include "page/page_file.h"

#include <algorithm>

namespace kolbrix {

std::span<const uint8_t> PageFileBytes(const PageBuffer& page) {
  return std::span(page.Bytes(), kPageFileBytes);
}

bool DecodePageFile(std::span<const uint8_t> file, PageBuffer& page) {
  if (file.size() != kPageFileBytes) return false;
  std::copy(file.begin(), file.end(), page.Bytes());
  return true;
}

}  // namespace kolbrix
