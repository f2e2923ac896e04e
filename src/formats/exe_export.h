#pragma once
#include <cstddef>
#include <optional>
#include <string>

#include "formats/format_result.h"
#include "page/picture.h"

namespace kolbrix {

// The start of a self-typing DOS program: one DOS write of the data to standard output, which
// any DOS console shows through its CON driver, or the fast INT 29h loop that suits ANSI.SYS.
enum class ExeStub { kDosWrite, kFast };

inline constexpr std::size_t kViewerStubSize = 15;
// DOS loads a program without a header as one flat image at offset 0x100 of a 64 KB segment
// and starts the stack at the segment's top, below the zero word it pushes at 0xFFFE. The
// image must leave room for that stack: 256 bytes cover the INT 21h or INT 29h frames with a
// wide margin. Longer data overwrites the stack or wraps past the segment and runs garbage.
inline constexpr std::size_t kViewerStackBytes = 256;
inline constexpr std::size_t kViewerImageLimit = 0x10000 - 0x100 - 2 - kViewerStackBytes;
inline constexpr std::size_t kViewerDataLimit = kViewerImageLimit - kViewerStubSize;  // 65007

// The refusal of data that would not run: its size and the limit.
std::string ViewerTooLargeText(std::size_t dataSize);
// A DOS console is 80 columns wide: a wider page would wrap into a mash.
inline constexpr int kViewerColumns = 80;
std::string ViewerTooWideText(int columns);

// A flat DOS program that types `ansi` to the console: the stub, then the bytes; nothing when
// the data passes `kViewerDataLimit`.
std::optional<ByteVector> EncodeExe(ByteSpan ansi, ExeStub stub = ExeStub::kDosWrite);

// The page's ANSI stream (header by `ansiSavingMethod`; rows 1..400 at most, or with `allRows`
// all the page's) as such a program, or the refusal.
struct ExeProgram {
  ByteVector bytes;
  std::string error;
};
ExeProgram EncodeExePage(PictureView page, uint8_t ansiSavingMethod, ExeStub stub,
                         bool allRows = false);

}  // namespace kolbrix
