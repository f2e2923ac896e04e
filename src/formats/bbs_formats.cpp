#include "formats/bbs_formats.h"

#include "formats/avatar.h"
#include "formats/pcboard.h"
#include "formats/renegade.h"
#include "formats/wwiv.h"

namespace kolbrix {

BbsText EncodeBbs(BbsFormat format, PictureView picture, uint8_t ansiSavingMethod) {
  switch (format) {
    case BbsFormat::Pcb: return {EncodePcb(picture, ansiSavingMethod), {}};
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
    notice = std::to_string(text.blinkingCells) + " blinking cells lose blink: Renegade has no code for it";
  return {std::move(text.bytes), notice};
}

}  // namespace kolbrix
