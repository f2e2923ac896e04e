#pragma once
// The kolconv program as a user runs it: in a fresh directory of its own, with its exit status,
// standard output and standard error kept.
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/file_contents.h"

namespace kolbrix::testing {

namespace fs = std::filesystem;

inline void Spit(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

class Kolconv : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "kolconv-test-XXXXXX").string();
    dir_ = ::mkdtemp(pattern.data());
  }
  void TearDown() override { fs::remove_all(dir_); }

  struct Outcome {
    int status;
    std::string out, err;
  };
  // Runs kolconv in the test directory with the arguments as given (a shell command line),
  // after `prefix` (a timeout, another user).
  Outcome Run(const std::string& arguments, const std::string& prefix = "") {
    const std::string command = "cd '" + dir_.string() + "' && " + prefix + " '" KOLCONV_PATH
                                "' " + arguments + " > stdout.txt 2> stderr.txt";
    int status = std::system(command.c_str());
    Outcome outcome{WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadText(dir_ / "stdout.txt"),
                    ReadText(dir_ / "stderr.txt")};
    fs::remove(dir_ / "stdout.txt");
    fs::remove(dir_ / "stderr.txt");
    return outcome;
  }
  fs::path dir_;
};

}  // namespace kolbrix::testing
