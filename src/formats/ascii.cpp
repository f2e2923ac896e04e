#include "formats/ascii.h"

#include "formats/fitted_picture.h"
#include "formats/picture_rows.h"

namespace kolbrix {

ByteVector EncodeAscii(PictureView picture, bool save80thColumn, bool ownWidth) {
  const FittedPicture fitted(picture, -1, ownWidth ? picture.width : kPageColumns);
  const PictureView page = fitted.view();
  const int width = save80thColumn ? page.width : page.width - 1;
  const int rows = WrittenRows(page);
  ByteVector out;
  out.reserve(std::size_t(rows) * std::size_t(width + 2));
  for (int row = 1; row <= rows; ++row) {
    const Cell* cells = page.Row(row);
    for (int column = 0; column < width; ++column) out.push_back(cells[column].character);
    out.push_back(0x0D);
    out.push_back(0x0A);
  }
  return out;
}

}  // namespace kolbrix
