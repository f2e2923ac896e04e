#pragma once
#include <filesystem>
#include <span>
#include <string>

#include "core/context.h"

namespace kolbrix {

// The palette and font files, named as the user typed or picked them, relative to the current
// directory. A failure ends the program through the fatal error report with the run-time error
// number (2 not found, 5 access denied, 100 a file too short, 101 a full disk).

// Where a typed name is to be written, and whether a file of that name is already there (in
// any letter case).
struct FileToWrite {
  std::filesystem::path path;
  bool exists = false;
};
FileToWrite WhereToWrite(const Context& ctx, const std::string& name);

// Creates or replaces the file with exactly these bytes.
void WriteWholeFile(const Context& ctx, const std::string& name, std::span<const uint8_t> bytes);
// Fills `bytes` from the start of the named file; a shorter file is error 100.
void ReadWholeFile(const Context& ctx, const std::string& name, std::span<uint8_t> bytes);

}  // namespace kolbrix
