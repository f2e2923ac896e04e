#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

namespace kolbrix {

// The SAUCE form as an 80x25 ADF image: the labels Name, Group and Title on rows 13..15, left
// of column 28, where the answers are typed.
inline constexpr std::size_t kSauceFormImageSize = 1 + 192 + 4096 + 4000;
const std::array<uint8_t, kSauceFormImageSize>& SauceFormImage();

}  // namespace kolbrix
