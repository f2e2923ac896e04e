// The SAUCE parser on any file end: the picture length lies inside the file and the record's
// texts inside their fields.
#include <cstddef>
#include <cstdint>

#include "formats/sauce.h"

using namespace kolbrix;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ByteSpan file(data, size);
  auto found = FindSauce(file);
  if (!found) {
    if (PictureLength(file) != size) __builtin_trap();
    return 0;
  }
  if (found->pictureLength > size - kSauceRecordSize) __builtin_trap();
  if (found->record.title.size() > 35 || found->record.author.size() > 20) __builtin_trap();
  if (found->commentLines.size() > found->record.comments) __builtin_trap();
  return 0;
}
