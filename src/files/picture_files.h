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
// All of the file.
std::string ReadPictureFile(const Dos& dos, const std::filesystem::path& path,
                            std::vector<uint8_t>& bytes);

// The system's reason for an errno.
std::string FailureReason(int error);

}  // namespace kolbrix
