#include "kolconv/run.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <barrier>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include "kolconv/conversion.h"
#include "kolconv/progress_bar.h"
#include "text/terminal_safe.h"

namespace kolbrix::kolconv {

namespace {

// What goes to standard output leaves in input order, whichever worker finishes first. A write
// that fails or stops short (a full disk, /dev/full) is kept: nothing more is written, and the
// run fails with its reason.
class OrderedOutput {
 public:
  explicit OrderedOutput(std::size_t count) : pending_(count) {}

  void Put(std::size_t index, ByteVector bytes) {
    std::lock_guard lock(mutex_);
    pending_[index] = std::move(bytes);
    while (next_ < pending_.size() && pending_[next_]) {
      // An output that went to a file leaves nothing here, and no data at all to write.
      const ByteVector& out = *pending_[next_];
      const bool failed = error_ == 0 && !out.empty() &&
                          std::fwrite(out.data(), 1, out.size(), stdout) != out.size();
      if (failed) error_ = errno != 0 ? errno : EIO;
      pending_[next_].reset();
      ++next_;
    }
    if (error_ == 0 && std::fflush(stdout) != 0) error_ = errno != 0 ? errno : EIO;
  }

  // 0, or the errno of the first write that failed; a delayed error shows at the close.
  int Close() {
    std::lock_guard lock(mutex_);
    if (error_ == 0 && std::fflush(stdout) != 0) error_ = errno != 0 ? errno : EIO;
    if (error_ == 0 && std::ferror(stdout)) error_ = EIO;
    return error_;
  }

 private:
  std::mutex mutex_;
  std::vector<std::optional<ByteVector>> pending_;
  std::size_t next_ = 0;
  int error_ = 0;
};

// Largest files first, so that no long picture starts last while the other workers idle. The
// workers read the sizes together before the first picture: a thousand file lookups on one
// thread would hold all of them back. They look up the outputs then too: looking up a name
// that a folder does not hold yet waits for the folder's lock, which every new file there
// takes; done before any file is made, the lookups wait for nothing, and the file system keeps
// their answer for the checks before each write.
class LargestFirst {
 public:
  LargestFirst(const std::vector<std::string>& inputs, const std::vector<std::string>& outputs,
               std::size_t workers, bool bySize)
      : inputs_(inputs), outputs_(outputs), order_(inputs.size()),
        sizes_(bySize ? inputs.size() : 0), ready_(std::ptrdiff_t(workers), Sort{this}) {
    for (std::size_t i = 0; i < order_.size(); ++i) order_[i] = i;
  }

  // Every worker calls it once, before its first picture; it returns when the order is known.
  void Prepare() {
    if (sizes_.empty()) return;
    for (std::size_t i; (i = nextSize_.fetch_add(1)) < sizes_.size();) {
      std::error_code error;
      sizes_[i] = std::filesystem::file_size(inputs_[i], error);
      if (error) sizes_[i] = 0;
      struct stat st;
      if (!outputs_[i].empty()) (void)::stat(outputs_[i].c_str(), &st);
    }
    ready_.arrive_and_wait();
  }

  std::size_t operator[](std::size_t n) const { return order_[n]; }

 private:
  struct Sort {
    LargestFirst* self;
    void operator()() noexcept {
      const std::vector<uintmax_t>& sizes = self->sizes_;
      std::stable_sort(self->order_.begin(), self->order_.end(),
                       [&](std::size_t a, std::size_t b) { return sizes[a] > sizes[b]; });
    }
  };

  const std::vector<std::string>& inputs_;
  const std::vector<std::string>& outputs_;
  std::vector<std::size_t> order_;
  std::vector<uintmax_t> sizes_;
  std::atomic<std::size_t> nextSize_{0};
  std::barrier<Sort> ready_;
};

}  // namespace

int Run(const Options& options) {
  const bool toStandardOutput =
      options.to && options.directory.empty() && (options.output.empty() || options.output == "-");
  if (toStandardOutput && IsBinary(*options.to) && ::isatty(STDOUT_FILENO)) {
    std::fprintf(stderr, "kolconv: not writing binary %s data to a terminal; use -o FILE or -d DIR\n",
                 ExtensionFor(*options.to).c_str() + 1);
    return 2;
  }
  if (!options.directory.empty()) {
    std::error_code error;
    std::filesystem::create_directories(options.directory, error);
    if (error) {
      std::fprintf(stderr, "kolconv: cannot create directory %s: %s\n",
                   TerminalSafe(options.directory).c_str(),
                   error.message().c_str());
      return 2;
    }
  }

  const std::size_t count = options.inputs.size();
  std::vector<std::string> outputs(count);
  std::vector<std::string> collisions(count);
  std::map<std::string, std::size_t> firstWith;
  for (std::size_t i = 0; i < count; ++i) {
    if (!options.to) continue;
    outputs[i] = OutputPathFor(options, options.inputs[i]);
    if (toStandardOutput) continue;
    auto [it, added] = firstWith.emplace(outputs[i], i);
    if (!added)
      collisions[i] = options.inputs[i] + ": its output " + outputs[i] +
                      " is already the output of " + options.inputs[it->second];
  }

  const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
  const std::size_t workers =
      std::min<std::size_t>(count, options.jobs > 0 ? std::size_t(options.jobs) : cores);
  ProgressBar progress(count, !options.quiet && count > 1 && ::isatty(STDERR_FILENO));
  OrderedOutput ordered(count);
  // Output to the terminal keeps the input order, so that it can leave at once.
  LargestFirst order(options.inputs, outputs, workers, !toStandardOutput && workers > 1);
  std::atomic<std::size_t> next{0};
  const auto start = std::chrono::steady_clock::now();

  auto work = [&] {
    order.Prepare();
    auto work = std::make_unique<LoadedPicture>();
    for (std::size_t n; (n = next.fetch_add(1)) < count;) {
      const std::size_t i = order[n];
      ConversionResult result;
      if (collisions[i].empty())
        result = ConvertPicture(options, options.inputs[i], outputs[i], *work);
      else
        result.error = collisions[i];
      const bool failed = !result.error.empty();
      // The lines name files, and a name may hold any byte.
      if (failed) progress.Message("kolconv: " + TerminalSafe(result.error));
      for (const std::string& note : result.notes)
        progress.Message("kolconv: " + TerminalSafe(note));
      ordered.Put(i, failed ? ByteVector() : std::move(result.standardOutput));
      progress.Done(failed);
    }
  };
  std::vector<std::thread> threads;
  for (std::size_t w = 1; w < workers; ++w) threads.emplace_back(work);
  work();
  for (std::thread& t : threads) t.join();
  progress.Finish();

  // The PNG of a lone input went to standard output as it was drawn, past the ordered output.
  if (const int error = ordered.Close()) {
    std::fprintf(stderr, "kolconv: cannot write standard output: %s\n", std::strerror(error));
    return 1;
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const std::size_t failed = progress.failed();
  if (!options.quiet && (count > 1 || failed > 0)) {
    const char* verb = options.to ? "converted" : "read";
    if (failed == 0)
      std::fprintf(stderr, "kolconv: %zu pictures %s in %.2f s\n", count, verb, seconds);
    else
      std::fprintf(stderr, "kolconv: %zu of %zu pictures %s, %zu failed (%.2f s)\n",
                   count - failed, count, verb, failed, seconds);
  }
  return failed == 0 ? 0 : 1;
}

}  // namespace kolbrix::kolconv
