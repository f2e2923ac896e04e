#pragma once
#include <string>
#include <string_view>

namespace kolbrix {

// A text from a file or a file name, made fit to write to a terminal: every C0 control byte,
// DEL and C1 control character becomes \xNN, and so does every byte that is not part of a UTF-8
// character (a stray 0x9B is a CSI to some terminals). Everything else is kept as it is.
std::string TerminalSafe(std::string_view text);

// A code page 437 text from a file (a SAUCE title, a comment) for a terminal: the bytes from
// 0x80 up as the UTF-8 of their glyphs, the control bytes and DEL as \xNN.
std::string TerminalSafeCp437(std::string_view text);

}  // namespace kolbrix
