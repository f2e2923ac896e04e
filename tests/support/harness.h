#pragma once
// A fresh virtual PC on the headless host, a fresh program context and a temporary current
// directory for each test.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <random>
#include <string>

#include "state/context.h"
#include "app/main_loop.h"
#include "app/startup.h"
#include "host/headless/headless_host.h"
#include "pc/pc.h"
#include "pc/scan_codes.h"

namespace kolbrix::testing {

// Points a variable elsewhere for one test.
class EnvironmentSet {
 public:
  EnvironmentSet(const char* name, const std::string& value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    setenv(name, value.c_str(), 1);
  }
  ~EnvironmentSet() {
    if (old_) setenv(name_, old_->c_str(), 1);
    else unsetenv(name_);
  }
  EnvironmentSet(const EnvironmentSet&) = delete;
  EnvironmentSet& operator=(const EnvironmentSet&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

class TempDirectory {
 public:
  TempDirectory() {
    std::random_device seed;
    path_ = std::filesystem::temp_directory_path() /
            ("kolbrix-test-" + std::to_string(seed()) + std::to_string(seed()));
    std::filesystem::create_directories(path_);
  }
  ~TempDirectory() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

struct Harness {
  TempDirectory directory;
  HeadlessHost host;
  Pc pc{host, directory.path()};
  Context ctx{pc};

  // The editor as the start-up leaves it, with /Q so no title runs and, unless a test asks for
  // it, /M so that a resting mouse does not move a cursor the test has placed.
  void Start(std::vector<std::string> arguments = {"/Q", "/M"}) { StartUp(ctx, arguments); }

  // Runs the editing loop until the script is used up.
  void RunLoop() {
    try {
      MainLoop(ctx);
    } catch (const ScriptExhausted&) {
    }
  }

  // Runs any command until the script is used up or it returns.
  template <typename F>
  void Run(F&& command) {
    try {
      command(ctx);
    } catch (const ScriptExhausted&) {
    }
  }

  // Characters of screen row (1-based) from a column, in the current row length.
  std::string ScreenText(int row, int column = 1, int length = -1) const {
    const Vga& vga = pc.vga;
    if (length < 0) length = vga.columns - column + 1;
    std::string text;
    for (int i = 0; i < length; ++i) text += char(vga.CellAt(column + i, row).character);
    return text;
  }
  uint8_t ScreenAttribute(int column, int row) const { return pc.vga.CellAt(column, row).attribute; }

  std::string PageText(int row, int column = 1, int length = 80) const {
    std::string text;
    for (int i = 0; i < length; ++i) text += char(ctx.page->At(column + i, row).character);
    return text;
  }
};

}  // namespace kolbrix::testing
