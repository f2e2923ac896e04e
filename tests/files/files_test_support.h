#pragma once
// What the file command tests share: a file read back whole, and a directory of the editor's
// own away from the page and configuration files the start-up leaves in the test's directory.
#include <filesystem>

#include "formats/format_result.h"
#include "support/file_contents.h"
#include "support/harness.h"

namespace kolbrix::testing {

// Makes the folder work in the test's directory the current one; returns its path.
inline std::filesystem::path EnterWorkDirectory(Harness& editor) {
  const std::filesystem::path work = editor.directory.path() / "work";
  std::filesystem::create_directories(work);
  editor.pc.dos.ChangeDirectory(work);
  return work;
}

}  // namespace kolbrix::testing
