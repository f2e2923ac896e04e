#pragma once
#include <filesystem>
#include <string>

#include "state/context.h"
#include "page/picture.h"

namespace kolbrix {

// After a load: a picture larger than the largest page (1000 x 10 000) is remembered with its
// file, and the page is drawn with the line "Picture is W x H: the page shows w x h" on the
// screen row until a key is pressed. A picture that fits forgets any earlier one.
void NoteLoadedPicture(Context& ctx, PictureView picture, const std::filesystem::path& file, int row);

// Before a save to `target`: when it is the file the page shows only part of, asks whether
// to replace it with the page alone; true when the save may go on.
bool MayReplaceCutPicture(Context& ctx, const std::filesystem::path& target, int row);

}  // namespace kolbrix
