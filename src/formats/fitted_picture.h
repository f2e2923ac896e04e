#pragma once
#include <algorithm>
#include <optional>

#include "page/picture.h"

namespace kolbrix {

// A picture as a writer of 80-column rows takes it: itself when it is 80 wide, else a copy
// whose rows are cut or padded with blanks to 80; `rows` keeps only the top rows.
class FittedPicture {
 public:
  explicit FittedPicture(PictureView picture, int rows = -1) : view_(picture) {
    if (rows >= 0) {
      view_.rows = std::min(view_.rows, rows);
      view_.height = std::min(view_.height, rows);
    }
    if (picture.width == kPageColumns) return;
    const int height = view_.height;
    copy_ = CroppedPicture(view_, kPageColumns);
    view_ = copy_->View();
    view_.height = height;
  }
  PictureView view() const { return view_; }

 private:
  PictureView view_;
  std::optional<Picture> copy_;
};

}  // namespace kolbrix
