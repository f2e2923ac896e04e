#include "kolconv/picture_look.h"

#include "biosfont/bios_fonts.h"

namespace kolbrix::kolconv {

PictureLook LookFor(const Options& options, const std::optional<FoundSauce>& sauce,
                    const Font& font, std::optional<bool> iceColours) {
  SauceDisplay asked;
  if (options.useSauce && sauce) asked = SauceDisplayOf(sauce->record);
  PictureLook look;
  look.dots = options.dots.value_or(asked.nineDotCells.value_or(false) ? 9 : 8);
  const std::optional<bool> fileBlinks =
      iceColours ? std::optional<bool>(!*iceColours) : asked.blink;
  look.blink = options.blink.value_or(fileBlinks.value_or(false));
  look.font8x8 = options.font8x8.value_or(asked.font8x8.value_or(false)) && font == BiosFont8x16();
  return look;
}

const Font& ImageFont(const PictureLook& look, const Font& font) {
  return look.font8x8 ? BiosFont8x8InSlots() : font;
}

}  // namespace kolbrix::kolconv
