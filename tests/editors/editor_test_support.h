#pragma once
// What the palette and font editor tests share: files written and read whole, and the editor
// started the way the user starts it, in a directory of its own.
#include <filesystem>
#include <fstream>
#include <vector>

#include "support/file_contents.h"
#include "support/harness.h"

namespace kolbrix::testing {

inline void WriteBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
  std::ofstream file(path, std::ios::binary);
  file.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

inline std::vector<uint8_t> Pattern(std::size_t size, int modulo) {
  std::vector<uint8_t> bytes(size);
  for (std::size_t i = 0; i < size; ++i) bytes[i] = uint8_t((i * 7 + 3) % std::size_t(modulo));
  return bytes;
}

// The editor started, in a work directory away from the start-up's own files.
struct EditorHarness : Harness {
  std::filesystem::path work;
  EditorHarness() {
    Start();
    work = directory.path() / "work";
    std::filesystem::create_directories(work);
    pc.dos.ChangeDirectory(work);
  }
};

}  // namespace kolbrix::testing
