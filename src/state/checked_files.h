#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>

#include "pc/dos.h"

namespace kolbrix {

// Whole-file transfers for the files the program keeps for itself (page files, the shell's copy
// of the page, KOLBRIX.CFG). A failure ends the program through the fatal error report, with
// the run-time error number DOS would have given: 2 file not found, 3 path not found, 5 access
// denied, 100 disk read error (also a file too short), 101 disk write error (a full disk).

// Creates or replaces the file with exactly these bytes.
void WriteFileChecked(const Dos& dos, const std::filesystem::path& path,
                      std::span<const uint8_t> bytes);
// Reads bytes.size() bytes from the start of the file.
void ReadFileChecked(const Dos& dos, const std::filesystem::path& path, std::span<uint8_t> bytes);
// The same without ending the program: the run-time error number, or 0 when all was read.
int ReadFileInto(const Dos& dos, const std::filesystem::path& path, std::span<uint8_t> bytes);

// The run-time error number for a failed system call's errno.
int RunTimeErrorFor(int error, int fallback);

}  // namespace kolbrix
