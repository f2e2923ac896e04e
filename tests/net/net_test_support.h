#pragma once
#include <sys/types.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kolbrix::testing {

using std::chrono::milliseconds;

// A program the test starts, with its standard input and output on pipes; killed (and waited
// for) when the object goes.
class ChildProcess {
 public:
  ChildProcess(const std::vector<std::string>& argv, const std::vector<std::string>& environment = {});
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  bool Started() const { return pid_ > 0; }
  pid_t Pid() const { return pid_; }
  void WriteLine(const std::string& line);
  // The next line of its output; nothing when none comes in time or the output ended.
  std::optional<std::string> ReadLine(milliseconds timeout);
  // Reads lines until one satisfies `wanted`; every line read is kept in Lines().
  std::optional<std::string> WaitFor(const std::function<bool(const std::string&)>& wanted,
                                     milliseconds timeout);
  const std::vector<std::string>& Lines() const { return lines_; }
  void Signal(int signal);
  // The exit status, or -1 when it did not end in time.
  int Wait(milliseconds timeout);

 private:
  pid_t pid_ = -1;
  int in_ = -1;
  int out_ = -1;
  std::string pending_;
  std::vector<std::string> lines_;
  bool reaped_ = false;
  int status_ = -1;
};

// KOLBRIX_SHARED's folder, when it is there.
std::optional<std::string> SharedFolder();

// Whether node and npm are installed; tests that need them skip only when they are not.
bool NodeInstalled();
// The folder of the npm packages the test scripts need (installed on first use); nothing, with
// the reason in `why`, when they cannot be had.
std::optional<std::string> NodeModules(std::string& why);

// The folder of the node scripts.
std::string NodeScripts();

// A port free on the loopback interface just now.
int FreePort();

// A new empty folder, removed with everything in it when the object goes.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  const std::string& Path() const { return path_; }
  std::string File(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

// A protocol client in node (driver.js) that the test sends commands to.
class NodeClient {
 public:
  NodeClient(const std::string& modules, const std::string& url, const std::string& ca = "");
  bool Started() const { return process_.Started(); }
  void Command(const std::string& command) { process_.WriteLine(command); }
  void Send(const std::string& text) { Command("send " + text); }
  // The next message of that type, as its JSON text.
  std::optional<std::string> WaitMessage(int type, milliseconds timeout = milliseconds(5000));
  bool WaitOpen(milliseconds timeout = milliseconds(5000));
  // The close code, once the connection closed.
  std::optional<int> WaitClosed(milliseconds timeout = milliseconds(5000));
  const std::vector<std::string>& Lines() const { return process_.Lines(); }
  ChildProcess& Process() { return process_; }

 private:
  ChildProcess process_;
};

// The type of a message's JSON text, -1 for none.
int TypeOf(const std::string& json);

}  // namespace kolbrix::testing
