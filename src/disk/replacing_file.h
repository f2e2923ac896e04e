#pragma once
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace kolbrix {

// What a replacement does where the name is not a plain file (a pipe, a device, a socket):
// nothing is ever renamed over such a thing.
enum class NotAFile {
  kRefuse,  // fails with kNotAFileError
  kStream,  // the bytes are written into it, as a shell's redirection does
};
// The error for a name that is a pipe, a device or a socket, where a file is to be written.
inline constexpr int kNotAFileError = ENXIO;

// A file replaced as a whole: the bytes go to a new file in the same folder, which takes the
// old one's place only when complete (Commit). A replacement not committed (a failure, or the
// object going away first) is removed and the old file stays as it was. A symbolic link stays
// a link: the file it names is replaced. A replaced file keeps its permissions, and for root
// its owner. A file with other names (hard links) keeps them: the complete bytes are copied
// into it in place, after room for them is taken, so that the names go on sharing it. Failures
// are errno values.
class ReplacingFile {
 public:
  // `durable`: the bytes are on the disk before the new file takes the old one's place, and
  // the folder holds the new name after it, so that a crash at any moment leaves the old file
  // or the new one, never a part.
  explicit ReplacingFile(std::string path, bool durable = false,
                         NotAFile notAFile = NotAFile::kRefuse)
      : path_(std::move(path)), durable_(durable), notAFile_(notAFile) {}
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
  int CopyInPlace(int fd);

  std::string path_;
  bool durable_;
  NotAFile notAFile_;
  std::string target_;
  std::string temporary_;  // empty while an unnamed file has no name
  int fd_ = -1;
  bool unnamed_ = false;
  bool streamed_ = false;  // fd_ is the target itself, a pipe or a device
  bool inPlace_ = false;   // the target has other names: it is written over, not replaced
  int error_ = 0;
  std::size_t written_ = 0;
  std::vector<uint8_t> buffer_;
};

// The whole file in one go: 0 or the errno.
int ReplaceFileWith(const std::string& path, std::span<const uint8_t> bytes,
                    NotAFile notAFile = NotAFile::kRefuse);

// The system's reason for an errno, kNotAFileError as what it means here.
std::string FailureText(int error);
// "cannot write PATH: reason", as every writer reports a failed replacement.
std::string CannotWriteText(const std::string& path, int error);

// The file a write to `path` replaces: a symbolic link is followed, so the link stays a link.
std::string WriteTargetOf(const std::string& path);

// The same replacement for a crash-signal handler or a thread of its own, where nothing may
// allocate: the program's own file, durably (the file, then its folder), through the caller's
// temporary name beside it. Neither name is ever followed as a link: what stands at the
// temporary name goes first, and the temporary file is made exclusively. Without `replace`
// an existing file is never written over (EEXIST). 0 or the errno; system calls only.
int WriteDurably(const char* file, const char* temporary, const uint8_t* bytes, std::size_t size,
                 bool replace) noexcept;

// Erases `file`; 0 or the errno. System calls only.
int EraseDurably(const char* file) noexcept;

}  // namespace kolbrix
