#pragma once
#include "formats/picture_input.h"
#include "page/picture.h"

namespace kolbrix {

// The rows a writer writes: the view's height when it has one, else up to its last used row.
int WrittenRows(PictureView picture);

// The last row that holds anything: blanks on black and the cells of character and attribute
// 0, some editors' filler, hold nothing; with `blackIsBlank` no cell of attribute 0 does (as
// PCBoard output writes them). 0 when none does.
int LastShownRow(PictureView picture, bool blackIsBlank = false);

// The rows of a loaded picture, as the editor and kolconv take them: as many as its file says
// (an XBin's header, the rows of a BIN's or ADF's cells, the height of a SAUCE record), and
// more only where cells below show something; else up to the last row that shows anything.
int PictureRows(const LoadedPicture& loaded);

// The picture's view with that height, grown to hold it.
PictureView SizedView(LoadedPicture& loaded);

}  // namespace kolbrix
