#pragma once
#include <string>

#include "formats/format_result.h"
#include "page/picture.h"

namespace kolbrix {

// The colour-code formats of bulletin-board software.
enum class BbsFormat { Pcb, Avatar, Wwiv, Renegade };

// The page in such a format, header by `ansiSavingMethod`; `notice` says what the format could
// not keep (colours WWIV lacks, blink in Renegade), empty when nothing was lost.
struct BbsText {
  ByteVector bytes;
  std::string notice;
};
BbsText EncodeBbs(BbsFormat format, PictureView picture, uint8_t ansiSavingMethod);

}  // namespace kolbrix
