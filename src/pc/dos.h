#pragma once
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace kolbrix {

struct DosDate {
  int year = 1980;
  int month = 1;
  int day = 1;
};

// File attributes as DOS reports them.
enum DosAttribute : uint8_t {
  kAttrReadOnly = 0x01,
  kAttrHidden = 0x02,
  kAttrSystem = 0x04,
  kAttrVolume = 0x08,
  kAttrDirectory = 0x10,
  kAttrArchive = 0x20,
};

struct DirectoryEntry {
  std::string name;  // as stored on disk
  uint8_t attributes = 0;
  std::uintmax_t size = 0;
  int64_t modified = 0;  // when last written, in seconds since 1970
  bool link = false;     // a symbolic link (the rest tells of what it points to)
};

// A failure the disk gives on purpose. Tests inject these: the real file system under the
// virtual DOS cannot be made to fail on demand (root writes read-only files, no disk is full
// when asked to be).
enum class DosStep {
  kOpen,    // opening an existing file to read it
  kRead,    // reading it
  kCreate,  // opening a file to write it: a new one, one written over, or a replacement
  kWrite,   // writing it
  kRename,  // putting a complete replacement in the old file's place
  kErase,
};
struct DosFault {
  DosStep step = DosStep::kRead;
  // The file's own name, any letter case, no directory; empty for every file.
  std::string name;
  // The errno the step fails with. A read fault with 0 is a file that seems to end there.
  int error = EIO;
  // Reads and writes: how many bytes pass; the fault strikes when there are more to go.
  std::size_t after = 0;
};

// Whether two names are one name to DOS.
bool SameNameIgnoringCase(const std::string& a, const std::string& b);

// DOS services over the real file system. Every file name the program uses is resolved against
// the current directory held here, so a test runs in a directory of its own; every file and
// environment access of the program comes through here, so a test can make any of them fail.
class Dos {
 public:
  explicit Dos(std::filesystem::path currentDirectory);
  // Takes the scratch folder with it.
  ~Dos();
  Dos(const Dos&) = delete;
  Dos& operator=(const Dos&) = delete;

  const std::filesystem::path& CurrentDirectory() const { return current_; }
  // Answers false when the directory does not exist or cannot be entered.
  bool ChangeDirectory(const std::filesystem::path& directory);
  std::filesystem::path Resolve(const std::filesystem::path& name) const;
  // Where a name (relative to the current directory, or absolute) is on disk: as typed, else
  // with every part that does not exist as typed matched without regard to case. A symbolic
  // link counts even when what it points to is gone.
  std::optional<std::filesystem::path> FindExisting(const std::string& name) const;
  // Where a file that does not exist yet is created: its directories found as FindExisting
  // finds them, its own name as typed.
  std::filesystem::path PathForNewFile(const std::string& name) const;
  // The full name with no "." or ".." and no symbolic link in it (as far as it exists).
  std::filesystem::path TrueName(const std::filesystem::path& name) const;
  bool IsDirectory(const std::filesystem::path& name) const;
  // A file that holds data, not a directory, pipe or device.
  bool IsRegularFile(const std::filesystem::path& name) const;
  // Whether two names reach one file (through a link, or spelt two ways); false when either
  // does not exist.
  bool SameFile(const std::filesystem::path& a, const std::filesystem::path& b) const;
  // Whether anything has exactly this name: a symbolic link counts even when what it points to
  // is gone, so that nothing written to a free name lands elsewhere.
  bool Exists(const std::filesystem::path& name) const;
  // Makes the directory and every missing one above it; false when it is not there afterwards.
  // An injected create fault of its name refuses it.
  bool MakeDirectories(const std::filesystem::path& directory) const;
  // Exists and MakeDirectories read nothing a change of directory touches when the name is
  // absolute: the autosave writer asks them from its own thread.

  // Attribute query; nothing when the name does not exist.
  std::optional<uint8_t> Attributes(const std::string& name) const;
  // True when the name exists (in any letter case) and is neither a directory nor a volume label.
  bool FileExists(const std::string& name) const;
  // False when the name is not a file or the file cannot be erased.
  bool Erase(const std::string& name) const;
  // Entries of the current directory (or of the given one), in the order the system gives.
  std::vector<DirectoryEntry> List(const std::filesystem::path& directory = {}) const;
  std::uintmax_t FreeSpace() const;
  // When the file was last written, in seconds since 1970; nothing when it is not there.
  std::optional<int64_t> ModifiedTime(const std::filesystem::path& name) const;
  bool SetModifiedTime(const std::filesystem::path& name, int64_t seconds) const;

  // Whole-file transfers; each answers 0 or the errno of the failure.
  // Reads from the start until the file ends or `limit` bytes are in (a limit of 0 only opens).
  int ReadFile(const std::filesystem::path& name, std::vector<uint8_t>& bytes,
               std::size_t limit = SIZE_MAX) const;
  // Creates the file, or writes it over in place, with exactly these bytes.
  int WriteFile(const std::filesystem::path& name, std::span<const uint8_t> bytes) const;
  // Writes the bytes to a new file beside the old one and puts it in the old one's place only
  // when complete, so a failure leaves the old file as it was; the file and then its folder are
  // flushed to the disk. A symbolic link stays a link (the file it names is replaced), a
  // replaced file keeps its permissions, a hard-linked one its other names (ReplacingFile).
  // A pipe, device or socket of that name is refused (kNotAFileError), never replaced.
  int ReplaceFile(const std::filesystem::path& name, std::span<const uint8_t> bytes) const;

  // The program's own files in its folder (page files, the shell's copy of the page), read and
  // written as ReadFile and WriteFile do, but never through a symbolic link (ELOOP) and never
  // into a folder (EISDIR) or a pipe or device (kNotAFileError). `fresh` makes the file anew:
  // a plain file of that name goes first, and the new one is created exclusively, so nothing
  // that was there (another name of a file, a hard link) is written into.
  int ReadOwnFile(const std::filesystem::path& name, std::vector<uint8_t>& bytes,
                  std::size_t limit = SIZE_MAX) const;
  int WriteOwnFile(const std::filesystem::path& name, std::span<const uint8_t> bytes,
                   bool fresh) const;
  // What WriteOwnFile would refuse at that name (ELOOP, EISDIR, kNotAFileError); 0 for a plain
  // file or none.
  int OwnFileProblem(const std::filesystem::path& name) const;
  // The size of the file a name holds (through a link); nothing when it is not there.
  std::optional<std::uintmax_t> FileSize(const std::filesystem::path& name) const;

  // The environment the program was started with, as tests change it for this PC alone.
  std::optional<std::string> Environment(const std::string& variable) const;
  void SetEnvironment(const std::string& variable, std::optional<std::string> value);
  // A program to run: a name with a "/" as it is, a bare name along PATH.
  std::optional<std::string> FindProgram(const std::string& name) const;

  DosDate Today() const;
  // Tests pin the date.
  std::optional<DosDate> fixedDate;

  // Failures for tests. The first injected fault that fits a step is the one that strikes.
  void InjectFault(DosFault fault) { faults_.push_back(std::move(fault)); }
  // The file reads as read-only and can neither be written over nor replaced, as for a user who
  // may not write it.
  void WriteProtect(const std::string& name);
  // No byte fits on the disk any more: every write fails and no free space is reported.
  void FillDisk();
  void ClearFaults();

  // Where the program's own scratch file of that name goes: a folder of this run's alone
  // (made on first use, mode 0700, under $TMPDIR or /tmp), never over a file of the user's.
  // Nothing when no such folder can be made.
  std::optional<std::string> ScratchPath(const std::string& name) const;

 private:
  std::filesystem::path Absolute(const std::filesystem::path& name) const;
  const DosFault* FaultFor(DosStep step, const std::filesystem::path& file) const;
  int ReadOpened(const std::filesystem::path& path, int flags, std::vector<uint8_t>& bytes,
                 std::size_t limit) const;
  bool WriteProtected(const std::filesystem::path& file) const;
  // 0, or the errno for an existing file this user may not write.
  int WriteRefusal(const std::filesystem::path& file) const;

  std::filesystem::path current_;
  std::vector<DosFault> faults_;
  std::vector<std::string> writeProtected_;
  bool diskFull_ = false;
  std::vector<std::pair<std::string, std::optional<std::string>>> environment_;
  mutable std::filesystem::path scratch_;
};

}  // namespace kolbrix
