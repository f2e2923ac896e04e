#pragma once
#include <filesystem>
#include <string>

#include "state/context.h"
#include "page/picture.h"

namespace kolbrix {

// After a load: a picture larger than the page is remembered with its file, and the page is
// drawn with the line "Picture is W x H: the page shows 80 x 400" on the screen row until a
// key is pressed.
// A picture that fits forgets any earlier one.
void NoteLoadedPicture(Context& ctx, PictureView picture, const std::filesystem::path& file, int row);

// Before a save to `target`: when it is the file the page shows only part of, asks whether
// to replace it with the page alone; true when the save may go on.
bool MayReplaceCutPicture(Context& ctx, const std::filesystem::path& target, int row);

}  // namespace kolbrix
