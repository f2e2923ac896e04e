#include "pc/dos.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <ctime>

#include "text/upper_case.h"

namespace kolbrix {

namespace fs = std::filesystem;

namespace {

uint8_t AttributesOf(const fs::directory_entry& entry, std::error_code& error) {
  uint8_t attributes = 0;
  if (entry.is_directory(error)) attributes |= kAttrDirectory;
  const auto perms = entry.status(error).permissions();
  if ((perms & fs::perms::owner_write) == fs::perms::none) attributes |= kAttrReadOnly;
  const std::string name = entry.path().filename().string();
  if (!name.empty() && name[0] == '.') attributes |= kAttrHidden;
  if (!(attributes & kAttrDirectory)) attributes |= kAttrArchive;
  return attributes;
}

}  // namespace

bool SameNameIgnoringCase(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return UpperCase(x) == UpperCase(y);
         });
}

Dos::Dos(fs::path currentDirectory) : current_(std::move(currentDirectory)) {}

bool Dos::ChangeDirectory(const fs::path& directory) {
  std::error_code error;
  fs::path target = fs::weakly_canonical(current_ / directory, error);
  if (error || !fs::is_directory(target, error)) return false;
  fs::directory_iterator probe(target, error);  // must be readable to be entered
  if (error) return false;
  current_ = target;
  return true;
}

fs::path Dos::Resolve(const fs::path& name) const { return current_ / name; }

std::optional<fs::path> Dos::FindExisting(const std::string& name) const {
  if (name.empty()) return std::nullopt;
  std::error_code error;
  const fs::path exact = Resolve(name);
  if (fs::exists(exact, error)) return exact;
  const fs::path typed(name);
  fs::path at = typed.is_absolute() ? typed.root_path() : current_;
  for (const fs::path& part : typed.relative_path()) {
    const std::string wanted = part.string();
    if (wanted.empty() || wanted == "." || wanted == ".." || fs::exists(at / part, error)) {
      at /= part;
      continue;
    }
    std::optional<fs::path> match;
    for (const auto& entry : fs::directory_iterator(at, error)) {
      if (SameNameIgnoringCase(entry.path().filename().string(), wanted)) {
        match = entry.path();
        break;
      }
    }
    if (!match) return std::nullopt;
    at = *match;
  }
  if (!fs::exists(at, error) && !fs::is_symlink(at, error)) return std::nullopt;
  return at;
}

fs::path Dos::PathForNewFile(const std::string& name) const {
  const fs::path typed(name);
  if (typed.has_parent_path()) {
    const auto directory = FindExisting(typed.parent_path().string());
    if (directory && IsDirectory(*directory)) return *directory / typed.filename();
  }
  return Resolve(name);
}

fs::path Dos::TrueName(const fs::path& name) const {
  std::error_code error;
  fs::path full = fs::weakly_canonical(Resolve(name), error);
  return error ? Resolve(name) : full;
}

bool Dos::IsDirectory(const fs::path& name) const {
  std::error_code error;
  return fs::is_directory(Resolve(name), error);
}

bool Dos::SameFile(const fs::path& a, const fs::path& b) const {
  std::error_code error;
  return fs::equivalent(Resolve(a), Resolve(b), error);
}

bool Dos::IsRegularFile(const fs::path& name) const {
  std::error_code error;
  return fs::is_regular_file(Resolve(name), error);
}

// The current directory is not read for an absolute name (see Exists in dos.h).
fs::path Dos::Absolute(const fs::path& name) const {
  return name.is_absolute() ? name : Resolve(name);
}

bool Dos::Exists(const fs::path& name) const {
  std::error_code error;
  return fs::exists(fs::symlink_status(Absolute(name), error));
}

bool Dos::MakeDirectories(const fs::path& directory) const {
  const fs::path where = Absolute(directory);
  if (FaultFor(DosStep::kCreate, where)) return false;
  std::error_code error;
  fs::create_directories(where, error);
  return fs::is_directory(where, error);
}

std::optional<uint8_t> Dos::Attributes(const std::string& name) const {
  const auto found = FindExisting(name);
  if (!found) return std::nullopt;
  std::error_code error;
  uint8_t attributes = AttributesOf(fs::directory_entry(*found, error), error);
  if (error) return std::nullopt;
  if (WriteProtected(*found)) attributes |= kAttrReadOnly;
  return attributes;
}

bool Dos::FileExists(const std::string& name) const {
  const auto attributes = Attributes(name);
  return attributes && !(*attributes & (kAttrDirectory | kAttrVolume));
}

bool Dos::Erase(const std::string& name) const {
  const auto found = FindExisting(name);
  if (!found || IsDirectory(*found) || FaultFor(DosStep::kErase, *found)) return false;
  std::error_code error;
  return fs::remove(*found, error);
}

std::vector<DirectoryEntry> Dos::List(const fs::path& directory) const {
  std::vector<DirectoryEntry> entries;
  std::error_code error;
  const fs::path where = directory.empty() ? current_ : current_ / directory;
  for (const auto& entry : fs::directory_iterator(where, error)) {
    std::error_code entryError;
    DirectoryEntry item{entry.path().filename().string(), AttributesOf(entry, entryError), 0};
    if (!(item.attributes & kAttrDirectory)) item.size = entry.file_size(entryError);
    struct stat st;
    if (::lstat(entry.path().c_str(), &st) == 0) {
      item.link = S_ISLNK(st.st_mode);
      item.modified = st.st_mtime;
    }
    entries.push_back(std::move(item));
  }
  return entries;
}

std::uintmax_t Dos::FreeSpace() const {
  std::error_code error;
  const auto info = fs::space(current_, error);
  return error || diskFull_ ? 0 : info.available;
}

std::optional<int64_t> Dos::ModifiedTime(const fs::path& name) const {
  struct stat st;
  if (::stat(Resolve(name).c_str(), &st) != 0) return std::nullopt;
  return st.st_mtime;
}

bool Dos::SetModifiedTime(const fs::path& name, int64_t seconds) const {
  const timespec times[2] = {{0, UTIME_OMIT}, {time_t(seconds), 0}};
  return ::utimensat(AT_FDCWD, Resolve(name).c_str(), times, AT_SYMLINK_NOFOLLOW) == 0;
}

DosDate Dos::Today() const {
  if (fixedDate) return *fixedDate;
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

}  // namespace kolbrix
