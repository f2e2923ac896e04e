#pragma once
#include <cstdint>

namespace kolbrix {

// The code page 437 glyph that shows `character` mirrored left to right (┌ for ┐, ╟ for ╢,
// ▌ for ▐, / for \, ◄ for ►), or top to bottom (┌ for └, ▀ for ▄, ▲ for ▼). A glyph that is
// its own image, or whose image the code page lacks, stays itself. Letters and digits keep
// their codes: text in a picture stays readable when a block is flipped. Each mirror undoes
// itself.
uint8_t MirrorLeftRight(uint8_t character);
uint8_t MirrorTopBottom(uint8_t character);

}  // namespace kolbrix
