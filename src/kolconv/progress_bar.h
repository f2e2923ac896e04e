#pragma once
#include <chrono>
#include <cstdio>
#include <mutex>
#include <string>

namespace kolbrix::kolconv {

// A one-line bar on a terminal's standard error, redrawn at most ten times a second; messages
// are printed above it. Safe to call from every worker.
class ProgressBar {
 public:
  ProgressBar(std::size_t total, bool shown) : total_(total), shown_(shown) {}

  void Done(bool failed);
  // A line of its own (an error); the bar comes back under it.
  void Message(const std::string& line);
  // Takes the bar away for good.
  void Finish();

  std::size_t failed() const { return failed_; }

 private:
  void Draw(bool force);
  void Clear();

  std::mutex mutex_;
  std::size_t total_;
  std::size_t done_ = 0;
  std::size_t failed_ = 0;
  bool shown_;
  bool drawn_ = false;
  std::chrono::steady_clock::time_point lastDraw_{};
};

}  // namespace kolbrix::kolconv
