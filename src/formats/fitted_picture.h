#pragma once
#include <algorithm>
#include <optional>

#include "page/picture.h"

namespace kolbrix {

// A picture as a writer of 80-column rows takes it: itself when it is 80 wide, else a copy
// whose rows are cut or padded with blanks to 80; `rows` keeps only the top rows. A writer
// that keeps the picture's own width passes it as `columns`.
class FittedPicture {
 public:
  explicit FittedPicture(PictureView picture, int rows = -1, int columns = kPageColumns)
      : view_(picture) {
    if (rows >= 0) {
      view_.rows = std::min(view_.rows, rows);
      view_.height = std::min(view_.height, rows);
    }
    if (picture.width == columns) return;
    const int height = view_.height;
    copy_ = CroppedPicture(view_, columns);
    view_ = copy_->View();
    view_.height = height;
  }
  PictureView view() const { return view_; }

 private:
  PictureView view_;
  std::optional<Picture> copy_;
};

}  // namespace kolbrix
