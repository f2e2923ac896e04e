#pragma once
// Whole runs of the program on a headless host that can go away like a terminal, in a fresh
// temporary directory.
#include <csignal>
#include <functional>
#include <vector>

#include "app/program.h"
#include "support/file_contents.h"
#include "support/harness.h"

namespace kolbrix::testing {

// Once the script is used up and the program asks for input, runs `whenDone` (which may script
// more) or, without one, is gone: it throws HostClosed as a hung-up terminal host does.
class ClosingHost : public HeadlessHost {
 public:
  int signal = SIGHUP;
  std::vector<std::function<void(ClosingHost&)>> whenDone;
  // Replaces the interpreter run when set.
  std::function<bool(const std::string&)> interpreter;

  void PumpInput(Pc& pc, InputWait wait) override {
    if (ScriptDone() && pc.keyboard.typeAhead.empty()) {
      if (whenDone.empty()) throw HostClosed{signal};
      auto next = std::move(whenDone.front());
      whenDone.erase(whenDone.begin());
      next(*this);
      // Nothing more scripted, and the program waits for it: the person is gone.
      if (ScriptDone() && wait.Blocks() && whenDone.empty()) throw HostClosed{signal};
    }
    HeadlessHost::PumpInput(pc, wait);
  }
  bool RunInterpreter(const std::string& program, const std::string& directory) override {
    HeadlessHost::RunInterpreter(program, directory);
    return interpreter ? interpreter(program) : true;
  }
};

struct ProgramRun {
  TempDirectory directory;
  ClosingHost host;
  Pc pc{host, directory.path()};

  ProgramResult Run(const std::vector<std::string>& arguments = {"/Q", "/M"}) {
    return RunProgram(pc, arguments);
  }
  std::filesystem::path Path(const std::string& name) const { return directory.path() / name; }
  std::vector<std::string> Files() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(directory.path()))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
};

}  // namespace kolbrix::testing
