#pragma once
#include <cstdint>
#include <string>

namespace kolbrix {

std::string IntText(long n);
// With a leading "0" when n has one digit: '07', '12', '123'.
std::string IntText2(long n);
// Two upper-case hexadecimal digits.
std::string HexText2(uint8_t b);
std::string PadRight(std::string text, std::size_t width);
// 1073741824 as "1 073 741 824": sizes read at a glance.
std::string GroupedDigits(std::uintmax_t n);

}  // namespace kolbrix
