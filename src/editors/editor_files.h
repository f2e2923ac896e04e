#pragma once
#include <filesystem>
#include <span>
#include <string>

#include "state/context.h"

namespace kolbrix {

// The palette and font files, named as the user typed or picked them, relative to the current
// directory. A failure is the user's to see, not the end of the program: each answers the text
// the failure line shows ("cannot write NAME: reason"), empty when all went well.

// Where a typed name is to be written, and whether a file of that name is already there (in
// any letter case).
struct FileToWrite {
  std::filesystem::path path;
  bool exists = false;
};
FileToWrite WhereToWrite(const Context& ctx, const std::string& name);

// Replaces the file with exactly these bytes; a failure leaves the old file as it was.
std::string WriteWholeFile(const Context& ctx, const std::string& name,
                           std::span<const uint8_t> bytes);
// Fills `bytes` from the start of the named file. A file shorter than that is damaged and
// changes none of them.
std::string ReadWholeFile(const Context& ctx, const std::string& name, std::span<uint8_t> bytes);

}  // namespace kolbrix
