#include "kolconv/progress_bar.h"

namespace kolbrix::kolconv {

void ProgressBar::Done(bool failed) {
  std::lock_guard lock(mutex_);
  ++done_;
  if (failed) ++failed_;
  Draw(false);
}

void ProgressBar::Message(const std::string& line) {
  std::lock_guard lock(mutex_);
  Clear();
  std::fputs(line.c_str(), stderr);
  std::fputc('\n', stderr);
  Draw(true);
}

void ProgressBar::Finish() {
  std::lock_guard lock(mutex_);
  Clear();
  shown_ = false;
}

void ProgressBar::Clear() {
  if (!drawn_) return;
  std::fputs("\r\x1B[K", stderr);
  drawn_ = false;
}

void ProgressBar::Draw(bool force) {
  if (!shown_) return;
  const auto now = std::chrono::steady_clock::now();
  if (!force && drawn_ && done_ < total_ && now - lastDraw_ < std::chrono::milliseconds(100))
    return;
  lastDraw_ = now;
  constexpr int kWidth = 40;
  const int filled = total_ == 0 ? kWidth : int(done_ * kWidth / total_);
  std::string bar = "\r[" + std::string(std::size_t(filled), '#') +
                    std::string(std::size_t(kWidth - filled), '.') + "] " +
                    std::to_string(done_) + "/" + std::to_string(total_);
  if (failed_ > 0) bar += ", " + std::to_string(failed_) + " failed";
  bar += "\x1B[K";
  std::fputs(bar.c_str(), stderr);
  std::fflush(stderr);
  drawn_ = true;
}

}  // namespace kolbrix::kolconv
