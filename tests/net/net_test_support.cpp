/*
 * Starts other programs for the network tests and talks to them a line at a time. ChildProcess
 * forks a program with pipes on its standard input and output; ReadLine cuts what arrives into
 * lines, WaitFor filters them, and NodeClient turns its script's lines into messages, an open
 * state and a close code. These waits take lines out of one stream, so a line that one wait passes
 * over is gone for the next and remains only in Lines(). The rest finds the shared folder,
 * installs the node packages, picks a port and keeps a temporary folder.
 */
#include "net_test_support.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <mutex>

#include <nlohmann/json.hpp>

namespace kolbrix::testing {

// When a pipe or the fork fails, pid_ is -1 and Started() is false; callers get no exception. A
// program that cannot be executed still counts as started: the child ends with 127, and Wait
// returns that.
ChildProcess::ChildProcess(const std::vector<std::string>& argv,
                           const std::vector<std::string>& environment) {
  int input[2], output[2];
  // Close-on-exec keeps these ends out of programs started later, where an inherited write end
  // would hold off the end of file. dup2 clears the flag on descriptors 0 and 1, so those two
  // survive execvp.
  if (::pipe2(input, O_CLOEXEC) != 0) return;
  if (::pipe2(output, O_CLOEXEC) != 0) {
    ::close(input[0]);
    ::close(input[1]);
    return;
  }
  pid_ = ::fork();
  if (pid_ == 0) {
    ::dup2(input[0], 0);
    ::dup2(output[1], 1);
    ::setpgid(0, 0);  // its own group, so a kill reaches the programs it starts
    // putenv keeps the pointer instead of copying, so the strings must last until execvp. The
    // entries are added to the inherited environment.
    for (const std::string& entry : environment) ::putenv(const_cast<char*>(entry.c_str()));
    std::vector<char*> args;
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    ::execvp(args[0], args.data());
    ::_exit(127);
  }
  ::close(input[0]);
  ::close(output[1]);
  in_ = input[1];
  out_ = output[0];
  if (pid_ < 0) {
    ::close(in_);
    ::close(out_);
    in_ = out_ = -1;
  }
}

ChildProcess::~ChildProcess() {
  // Once the child is reaped its number may belong to another process, so nothing is sent then.
  // The second kill covers a child that has not reached setpgid yet and so has no group of its
  // own.
  if (pid_ > 0 && !reaped_) {
    ::kill(-pid_, SIGKILL);
    ::kill(pid_, SIGKILL);
    Wait(milliseconds(5000));
  }
  if (in_ >= 0) ::close(in_);
  if (out_ >= 0) ::close(out_);
}

void ChildProcess::WriteLine(const std::string& line) {
  if (in_ < 0) return;
  const std::string text = line + "\n";
  std::size_t done = 0;
  // A child that has gone must not end the test with SIGPIPE.
  static std::once_flag ignored;
  std::call_once(ignored, [] { ::signal(SIGPIPE, SIG_IGN); });
  // A pipe may take only part of the text, so the loop goes on from the first unwritten byte.
  while (done < text.size()) {
    const ssize_t n = ::write(in_, text.data() + done, text.size() - done);
    if (n <= 0) return;
    done += std::size_t(n);
  }
}

std::optional<std::string> ChildProcess::ReadLine(milliseconds timeout) {
  const auto end = std::chrono::steady_clock::now() + timeout;
  while (true) {
    // Buffered lines come before the checks of the descriptor and the clock, so they are still
    // handed out after the output ended. If one read brings "a\nb\nc", two calls return "a" and
    // "b"; "c" stays in pending_ until its newline arrives.
    if (const std::size_t newline = pending_.find('\n'); newline != std::string::npos) {
      std::string line = pending_.substr(0, newline);
      pending_.erase(0, newline + 1);
      lines_.push_back(line);
      return line;
    }
    if (out_ < 0) return std::nullopt;
    const auto left = std::chrono::duration_cast<milliseconds>(end - std::chrono::steady_clock::now());
    if (left.count() <= 0) return std::nullopt;
    pollfd fd{out_, POLLIN, 0};
    // A timeout and an interrupted poll both go round again, where the clock decides whether to
    // give up.
    if (::poll(&fd, 1, int(left.count())) <= 0) continue;
    char buffer[65536];
    const ssize_t n = ::read(out_, buffer, sizeof buffer);
    if (n <= 0) {
      ::close(out_);
      out_ = -1;
      continue;
    }
    pending_.append(buffer, std::size_t(n));
  }
}

std::optional<std::string> ChildProcess::WaitFor(const std::function<bool(const std::string&)>& wanted,
                                                 milliseconds timeout) {
  const auto end = std::chrono::steady_clock::now() + timeout;
  while (true) {
    const auto left = std::chrono::duration_cast<milliseconds>(end - std::chrono::steady_clock::now());
    if (left.count() <= 0) return std::nullopt;
    // Passing on only the time left keeps the whole wait within one timeout, however many unwanted
    // lines come.
    std::optional<std::string> line = ReadLine(left);
    if (!line) return std::nullopt;
    if (wanted(*line)) return line;
  }
}

void ChildProcess::Signal(int signal) {
  if (pid_ > 0 && !reaped_) ::kill(pid_, signal);
}

int ChildProcess::Wait(milliseconds timeout) {
  if (pid_ <= 0) return -1;
  if (reaped_) return status_;
  const auto end = std::chrono::steady_clock::now() + timeout;
  while (true) {
    int status = 0;
    const pid_t done = ::waitpid(pid_, &status, WNOHANG);
    if (done == pid_) {
      reaped_ = true;
      // A death by signal is reported as shells do it: SIGKILL, number 9, gives 137. This keeps it
      // apart from the -1 of a timeout.
      status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      return status_;
    }
    if (std::chrono::steady_clock::now() > end) return -1;
    ::usleep(10000);
  }
}

std::optional<std::string> SharedFolder() {
  const char* shared = std::getenv("KOLBRIX_SHARED");
  if (shared == nullptr || !std::filesystem::is_directory(shared)) return std::nullopt;
  return std::string(shared);
}

namespace {

bool Runs(const std::string& command) {
  return std::system((command + " >/dev/null 2>&1").c_str()) == 0;
}

}  // namespace

std::string NodeScripts() { return KOLBRIX_NET_NODE_DIR; }

bool NodeInstalled() {
  static const bool installed = Runs("node --version") && Runs("npm --version");
  return installed;
}

std::optional<std::string> NodeModules(std::string& why) {
  static std::mutex mutex;
  static std::optional<std::string> modules;
  static std::string reason;
  static bool tried = false;
  std::lock_guard lock(mutex);
  if (!tried) {
    // Set before the work, so a failed installation is remembered too and later callers get the
    // same reason without a second try. The lock is held throughout, so other threads wait for the
    // result.
    tried = true;
    if (!NodeInstalled()) {
      reason = "node and npm are not installed (tools/install-deps --test installs them)";
    } else {
      ChildProcess setup({"sh", NodeScripts() + "/setup"});
      std::optional<std::string> line = setup.ReadLine(milliseconds(120000));
      if (setup.Wait(milliseconds(120000)) == 0 && line && !line->empty())
        modules = *line;
      else
        reason = "npm could not install the test scripts' packages";
    }
  }
  why = reason;
  return modules;
}

int FreePort() {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the kernel choose, and getsockname reads the choice back. The socket is closed
  // before returning, so the port is not reserved for the caller; 0 means that bind or getsockname
  // failed.
  address.sin_port = 0;
  socklen_t length = sizeof address;
  int port = 0;
  if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
    port = ntohs(address.sin_port);
  ::close(fd);
  return port;
}

TempFolder::TempFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "kolbrix-net-XXXXXX").string();
  // mkdtemp replaces the X's in the string itself. On failure path_ stays empty, which keeps the
  // destructor from removing anything.
  if (::mkdtemp(pattern.data()) != nullptr) path_ = pattern;
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
}

NodeClient::NodeClient(const std::string& modules, const std::string& url, const std::string& ca)
    : process_(ca.empty() ? std::vector<std::string>{"node", NodeScripts() + "/driver.js", url}
                          : std::vector<std::string>{"node", NodeScripts() + "/driver.js", url, ca},
               {"NODE_PATH=" + modules}) {}

std::optional<std::string> NodeClient::WaitMessage(int type, milliseconds timeout) {
  std::optional<std::string> line = process_.WaitFor(
      [type](const std::string& line) {
        // "message " is 8 characters long, so the JSON starts at index 8.
        return line.rfind("message ", 0) == 0 && TypeOf(line.substr(8)) == type;
      },
      timeout);
  if (!line) return std::nullopt;
  return line->substr(8);
}

bool NodeClient::WaitOpen(milliseconds timeout) {
  return process_.WaitFor([](const std::string& line) { return line == "open"; }, timeout).has_value();
}

std::optional<int> NodeClient::WaitClosed(milliseconds timeout) {
  std::optional<std::string> line =
      process_.WaitFor([](const std::string& line) { return line.rfind("closed ", 0) == 0; }, timeout);
  if (!line) return std::nullopt;
  return std::stoi(line->substr(7));
}

int TypeOf(const std::string& json) {
  // With exceptions turned off, bad JSON gives a discarded value, which is not an object and so
  // ends as -1.
  const nlohmann::json parsed = nlohmann::json::parse(json, nullptr, false);
  if (!parsed.is_object() || !parsed.contains("type") || !parsed["type"].is_number_integer()) return -1;
  return parsed["type"].get<int>();
}

}  // namespace kolbrix::testing
