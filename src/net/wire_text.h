#pragma once
#include <string>
#include <string_view>

namespace kolbrix {

// The protocol's texts (nicks, chat, SAUCE fields) are Unicode in UTF-8; the editor's and the
// picture files' are code page 437.

// Each byte as the UTF-8 of its glyph.
std::string Cp437ToWireText(std::string_view cp437);
// Each character as the byte that shows it; '?' for one that no byte shows, for a control
// character and for bytes that are not UTF-8.
std::string WireTextToCp437(std::string_view text);

}  // namespace kolbrix
