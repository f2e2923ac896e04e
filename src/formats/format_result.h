#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace kolbrix {

using ByteVector = std::vector<uint8_t>;
using ByteSpan = std::span<const uint8_t>;

// What a picture writer or reader reports: an empty error means success. Writers also give the
// size of the file they wrote (`savedFileSize`, which the SAUCE record stores).
struct FormatResult {
  std::string error;
  uint32_t savedFileSize = 0;
  std::string notice;  // after a write that worked: what the format could not keep

  bool ok() const { return error.empty(); }
  static FormatResult Failure(std::string text) { return FormatResult{std::move(text), 0, {}}; }
};

}  // namespace kolbrix
