#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace kolbrix {

// A file replaced as a whole: the bytes go to a new file in the same folder, which takes the
// old one's place only when complete (Commit). A replacement not committed (a failure, or the
// object going away first) is removed and the old file stays as it was. A symbolic link stays
// a link, and a replaced file keeps its permissions. Failures are errno values.
class ReplacingFile {
 public:
  // `durable`: the bytes are on the disk before the new file takes the old one's place, so
  // that a crash at any moment leaves the old file or the new one, never a part.
  explicit ReplacingFile(std::string path, bool durable = false)
      : path_(std::move(path)), durable_(durable) {}
  ReplacingFile(const ReplacingFile&) = delete;
  ReplacingFile& operator=(const ReplacingFile&) = delete;
  ~ReplacingFile();

  // 0 or the errno.
  int Open();
  // False once anything failed; Commit then gives the reason.
  bool Write(std::span<const uint8_t> bytes);
  bool Failed() const { return error_ != 0; }
  // 0 or the errno.
  int Commit();
  std::size_t Written() const { return written_; }

 private:
  bool Flush();
  void Abandon();
  int LinkTemporary(const std::string& self);

  std::string path_;
  bool durable_;
  std::string target_;
  std::string temporary_;  // empty while an unnamed file has no name
  int fd_ = -1;
  bool unnamed_ = false;
  int error_ = 0;
  std::size_t written_ = 0;
  std::vector<uint8_t> buffer_;
};

// The whole file in one go: 0 or the errno.
int ReplaceFileWith(const std::string& path, std::span<const uint8_t> bytes);

// "cannot write PATH: reason", as every writer reports a failed replacement.
std::string CannotWriteText(const std::string& path, int error);

// The file a write to `path` replaces: a symbolic link is followed, so the link stays a link.
std::string WriteTargetOf(const std::string& path);

// The same replacement for a crash-signal handler or a thread of its own, where nothing may
// allocate: the program's own file, durably, through the caller's temporary name beside it.
// 0 or the errno; system calls only.
int WriteDurably(const char* file, const char* temporary, const uint8_t* bytes,
                 std::size_t size) noexcept;

// Erases `file`; 0 or the errno. System calls only.
int EraseDurably(const char* file) noexcept;

}  // namespace kolbrix
