#pragma once
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "pc/dos.h"

namespace kolbrix {

// The files the user names, through the virtual DOS. A failure is not fatal: it is answered as
// the text the failure line shows ("cannot write NAME: reason"); empty when all went well.

// Replaces the file as a whole, so a failure leaves the old one as it was.
std::string ReplacePictureFile(const Dos& dos, const std::filesystem::path& path,
                               std::span<const uint8_t> bytes);
// The most bytes a picture file the editor loads may have: as many as a picture of the largest
// canvas (1000 x 10 000 cells) could ever take, and as many as kolconv takes of a pipe. A
// larger file is refused before it is read, so that a huge one neither stalls the editor nor
// takes all its memory.
inline constexpr std::uintmax_t kLargestPictureFile = std::uintmax_t(64) << 20;

// All of the file, or why not: "NAME is N bytes; a picture is at most 64 MiB".
std::string ReadPictureFile(const Dos& dos, const std::filesystem::path& path,
                            std::vector<uint8_t>& bytes);

// The system's reason for an errno.
std::string FailureReason(int error);

}  // namespace kolbrix
