#pragma once
#include <optional>
#include <string>

namespace kolbrix {

// Asks for a password on the controlling terminal with echo off, as `--serve` and `--join` do
// when they need one and were given none. Nothing when there is no terminal or input ends.
std::optional<std::string> AskPassword(const std::string& prompt);

}  // namespace kolbrix
