#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <utility>

#include "formats/format_result.h"

namespace kolbrix {

// Replaces the file at `path` with `bytes` as a whole: they go to a temporary file in the same
// directory, which is renamed over the target only when complete. On failure the old file is
// left as it was, the temporary file is removed and the error names the target and the reason.
// On success `savedFileSize` is the number of bytes written.
FormatResult WriteFileReplacing(const std::string& path, ByteSpan bytes);

// The same replacement for a file made piece by piece, so that a large output is never held
// whole: Open, Write as often as needed, then Commit. A file not committed (an error, or the
// object going away first) is removed and the old one stays as it was.
class ReplacingFile {
 public:
  explicit ReplacingFile(std::string path) : path_(std::move(path)) {}
  ReplacingFile(const ReplacingFile&) = delete;
  ReplacingFile& operator=(const ReplacingFile&) = delete;
  ~ReplacingFile();

  FormatResult Open();
  // False once anything failed; Commit then gives the reason.
  bool Write(ByteSpan bytes);
  bool Failed() const { return error_ != 0; }
  // On success `savedFileSize` is the number of bytes written.
  FormatResult Commit();

 private:
  bool Flush();
  bool WriteAll(ByteSpan bytes);
  void Abandon();
  int LinkTemporary(const std::string& self);

  std::string path_;
  std::string target_;
  std::string temporary_;  // empty while an unnamed file has no name
  int fd_ = -1;
  bool unnamed_ = false;
  int error_ = 0;
  std::size_t written_ = 0;
  ByteVector buffer_;
};

// The file a write to `path` replaces: a symbolic link is followed, so the link stays a link.
std::string WriteTargetOf(const std::string& path);

// Feeds the file to `consume` block by block until the end of the file or until `consume`
// returns false.
FormatResult StreamFile(const std::string& path, const std::function<bool(ByteSpan)>& consume);

// Reads up to `count` bytes at `offset` (or from the current position when offset < 0),
// going on after short reads and interruptions; returns the number read, or -errno.
long ReadFully(int fd, uint8_t* out, std::size_t count, long long offset);

}  // namespace kolbrix
