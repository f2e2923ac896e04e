#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

namespace kolbrix {

// The file browser's own look as one ADF image: the version byte, its palette for registers
// 0..63, its font and its 80x25 background screen.
inline constexpr std::size_t kBrowserImageSize = 1 + 192 + 4096 + 4000;
const std::array<uint8_t, kBrowserImageSize>& FileBrowserImage();

}  // namespace kolbrix
