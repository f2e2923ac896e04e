#pragma once
#include <cstddef>
#include <functional>
#include <string>

#include "formats/format_result.h"

namespace kolbrix {

// Replaces the file at `path` with `bytes` as a whole: they go to a temporary file in the same
// directory, which is renamed over the target only when complete. On failure the old file is
// left as it was, the temporary file is removed and the error names the target and the reason.
// On success `savedFileSize` is the number of bytes written.
FormatResult WriteFileReplacing(const std::string& path, ByteSpan bytes);

// Feeds the file to `consume` block by block until the end of the file or until `consume`
// returns false.
FormatResult StreamFile(const std::string& path, const std::function<bool(ByteSpan)>& consume);

// The picture data of a BIN or ADF file: at most its first `limit` bytes, and never the SAUCE
// record (with its comment block and end-of-file byte) that may end the file. Reads only the
// start and the end of a long file.
FormatResult ReadPictureData(const std::string& path, std::size_t limit, ByteVector& picture);

}  // namespace kolbrix
