#pragma once
#include <array>
#include <cstdint>
#include <string>

namespace kolbrix {

inline constexpr int kCharSetCount = 15;
using CharSet = std::array<uint8_t, 10>;

// The fifteen function-key sets; set n (1..15) is kCharSets[n - 1], F1..F10 in order.
extern const std::array<CharSet, kCharSetCount> kCharSets;

// " 1:c 2:c ... 10:c ": 42 characters shown on the status line.
std::string CharSetCaption(int set);

}  // namespace kolbrix
