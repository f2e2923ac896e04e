#include "formats/bbs_formats.h"

#include "formats/avatar.h"
#include "formats/pcboard.h"
#include "formats/renegade.h"
#include "formats/wwiv.h"

namespace kolbrix {

BbsText EncodeBbs(BbsFormat format, PictureView picture, uint8_t ansiSavingMethod) {
  switch (format) {
    case BbsFormat::Pcb: {
      PcbText text = EncodePcb(picture, ansiSavingMethod);
      std::string notice;
      if (text.lookAlikes > 0)
        notice = std::to_string(text.lookAlikes) +
                 " cells in colour 00 or FF are written as blanks of their background: PCBoard's "
                 "@X00 and @XFF save and restore the colour";
      return {std::move(text.bytes), notice};
    }
    case BbsFormat::Avatar: return {EncodeAvatar(picture, ansiSavingMethod), {}};
    case BbsFormat::Wwiv: {
      WwivText text = EncodeWwiv(picture, ansiSavingMethod);
      std::string notice;
      if (text.changedCells > 0)
        notice = std::to_string(text.changedCells) + " cells take the nearest of WWIV's ten colours";
      return {std::move(text.bytes), notice};
    }
    case BbsFormat::Renegade: break;
  }
  RenegadeText text = EncodeRenegade(picture, ansiSavingMethod);
  std::string notice;
  if (text.blinkingCells > 0)
    notice = std::to_string(text.blinkingCells) + " cells lose blink (a bright background): Renegade has no code for it";
  return {std::move(text.bytes), notice};
}

}  // namespace kolbrix
