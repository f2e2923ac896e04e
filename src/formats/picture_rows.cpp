/*
 * Settles how many rows of a picture count, from the height it declares, the rows it holds and the
 * last cell that would be visible.
 */
#include "formats/picture_rows.h"

#include <algorithm>

namespace kolbrix {

int WrittenRows(PictureView picture) {
  return picture.height > 0 ? std::min(picture.height, picture.rows) : FindLastUsedRow(picture);
}

int LastShownRow(PictureView picture, bool blackIsBlank) {
  for (int row = picture.rows; row >= 1; --row) {
    const Cell* cells = picture.Row(row);
    const bool shows = std::any_of(cells, cells + picture.width, [&](Cell cell) {
      if (blackIsBlank && cell.attribute == 0) return false;
      // A space on black shows nothing whatever its foreground; character 0 counts once its
      // attribute is not 0.
      return (cell.attribute & 0xF0) != 0 || (cell.character != 0x20 && cell.Word() != 0);
    });
    if (shows) return row;
  }
  return 0;
}

int PictureRows(const LoadedPicture& loaded) {
  const int rows = std::max(loaded.height, LastShownRow(loaded.picture));
  return std::min(rows, loaded.picture.MaxRows());
}

PictureView SizedView(LoadedPicture& loaded) {
  const int rows = PictureRows(loaded);
  // Row is called for its growth; the view is taken afterwards so that it covers the new rows.
  if (rows > loaded.picture.Rows()) loaded.picture.Row(rows);
  PictureView view = loaded.picture.View();
  view.height = rows;
  return view;
}

}  // namespace kolbrix
