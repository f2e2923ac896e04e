#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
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
};

// DOS services over the real file system. Every file name the program uses is resolved against
// the current directory held here, so a test runs in a directory of its own.
class Dos {
 public:
  explicit Dos(std::filesystem::path currentDirectory);

  const std::filesystem::path& CurrentDirectory() const { return current_; }
  // Answers false when the directory does not exist or cannot be entered.
  bool ChangeDirectory(const std::filesystem::path& directory);
  std::filesystem::path Resolve(const std::string& name) const;
  // The name as it exists on disk: exact, else a case-insensitive match in its directory.
  std::optional<std::filesystem::path> FindExisting(const std::string& name) const;

  // Attribute query; nothing when the name does not exist.
  std::optional<uint8_t> Attributes(const std::string& name) const;
  // True when the name exists (in any letter case) and is neither a directory nor a volume label.
  bool FileExists(const std::string& name) const;
  bool Erase(const std::string& name) const;
  // Entries of the current directory (or of the given one), in the order the system gives.
  std::vector<DirectoryEntry> List(const std::filesystem::path& directory = {}) const;
  std::uintmax_t FreeSpace() const;

  DosDate Today() const;
  // Tests pin the date.
  std::optional<DosDate> fixedDate;

 private:
  std::filesystem::path current_;
};

}  // namespace kolbrix
