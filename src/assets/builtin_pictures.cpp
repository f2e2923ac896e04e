#include "assets/builtin_pictures.h"

#include "assets/picture_data.h"

namespace kolbrix {

std::span<const Cell> TitlePicture(int n) {
  switch (n) {
    case 2: return picture_data::Title2();
    case 3: return picture_data::Title3();
    case 4: return picture_data::Title4();
    case 5: return picture_data::Title5();
    case 6: return picture_data::Title6();
    default: return picture_data::Title1();
  }
}

std::span<const Cell> ClosingPicture() { return picture_data::Closing(); }

std::span<const Cell> QuickPaletteImage() { return picture_data::QuickPalette(); }

}  // namespace kolbrix
