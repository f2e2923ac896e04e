// The file transfers, the environment and the injected failures of the virtual DOS.
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "disk/replacing_file.h"
#include "disk/write_permission.h"
#include "pc/dos.h"

namespace kolbrix {

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kBlockSize = 64 * 1024;

// Closes on every way out; Close reports the error a delayed write shows there.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }
  int Close() {
    const int result = ::close(fd_);
    fd_ = -1;
    return result == 0 ? 0 : errno;
  }

 private:
  int fd_;
};

// Writes all bytes, or as many as pass before an injected fault.
int WriteAll(int fd, std::span<const uint8_t> bytes, const DosFault* fault) {
  const std::size_t stop = fault ? std::min(bytes.size(), fault->after) : bytes.size();
  std::size_t done = 0;
  while (done < stop) {
    const ssize_t n = ::write(fd, bytes.data() + done, stop - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    if (n == 0) return ENOSPC;
    done += std::size_t(n);
  }
  return fault && fault->after < bytes.size() ? fault->error : 0;
}

}  // namespace

const DosFault* Dos::FaultFor(DosStep step, const fs::path& file) const {
  const std::string name = file.filename().string();
  for (const DosFault& fault : faults_) {
    if (fault.step == step && (fault.name.empty() || SameNameIgnoringCase(fault.name, name)))
      return &fault;
  }
  return nullptr;
}

bool Dos::WriteProtected(const fs::path& file) const {
  const std::string name = file.filename().string();
  return std::any_of(writeProtected_.begin(), writeProtected_.end(),
                     [&](const std::string& protectedName) {
                       return SameNameIgnoringCase(protectedName, name);
                     });
}

void Dos::WriteProtect(const std::string& name) { writeProtected_.push_back(name); }

// A file the user may not write is refused before a byte is written, whichever way the bytes
// would go: a replacement beside it would otherwise take its place, as the directory allows it.
// The permission bits decide, for root too, and then the effective ids, as for the write itself.
int Dos::WriteRefusal(const fs::path& file) const {
  std::error_code error;
  if (!fs::exists(file, error)) return 0;
  if (WriteProtected(file) || WriteBitsRefuse(file.string())) return EACCES;
  if (::faccessat(AT_FDCWD, file.c_str(), W_OK, AT_EACCESS) != 0 && errno != ENOENT) return errno;
  return 0;
}

void Dos::FillDisk() {
  diskFull_ = true;
  InjectFault({DosStep::kWrite, "", ENOSPC, 0});
}

void Dos::ClearFaults() {
  faults_.clear();
  writeProtected_.clear();
  diskFull_ = false;
}

int Dos::ReadFile(const fs::path& name, std::vector<uint8_t>& bytes, std::size_t limit) const {
  return ReadOpened(Resolve(name), O_RDONLY | O_CLOEXEC, bytes, limit);
}

int Dos::ReadOwnFile(const fs::path& name, std::vector<uint8_t>& bytes, std::size_t limit) const {
  return ReadOpened(Resolve(name), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, bytes, limit);
}

int Dos::ReadOpened(const fs::path& path, int flags, std::vector<uint8_t>& bytes,
                    std::size_t limit) const {
  bytes.clear();
  if (const DosFault* fault = FaultFor(DosStep::kOpen, path)) return fault->error;
  Descriptor file(::open(path.c_str(), flags));
  if (file.get() < 0) return errno;
  if (flags & O_NOFOLLOW) {
    struct stat st;
    if (::fstat(file.get(), &st) != 0) return errno;
    if (S_ISDIR(st.st_mode)) return EISDIR;
    if (!S_ISREG(st.st_mode)) return kNotAFileError;
  }
  const DosFault* fault = FaultFor(DosStep::kRead, path);
  const std::size_t stop = fault ? std::min(limit, fault->after) : limit;
  std::vector<uint8_t> block(kBlockSize);
  while (bytes.size() < stop) {
    const ssize_t n = ::read(file.get(), block.data(), std::min(block.size(), stop - bytes.size()));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    if (n == 0) return 0;
    bytes.insert(bytes.end(), block.begin(), block.begin() + n);
  }
  return fault && fault->after < limit ? fault->error : 0;
}

int Dos::WriteFile(const fs::path& name, std::span<const uint8_t> bytes) const {
  const fs::path path = Resolve(name);
  if (const DosFault* fault = FaultFor(DosStep::kCreate, path)) return fault->error;
  if (const int refusal = WriteRefusal(path)) return refusal;
  Descriptor file(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
  if (file.get() < 0) return errno;
  if (const int error = WriteAll(file.get(), bytes, FaultFor(DosStep::kWrite, path))) return error;
  return file.Close();
}

int Dos::OwnFileProblem(const fs::path& name) const {
  struct stat st;
  if (::lstat(Resolve(name).c_str(), &st) != 0) return 0;
  if (S_ISLNK(st.st_mode)) return ELOOP;
  if (S_ISDIR(st.st_mode)) return EISDIR;
  return S_ISREG(st.st_mode) ? 0 : kNotAFileError;
}

int Dos::WriteOwnFile(const fs::path& name, std::span<const uint8_t> bytes, bool fresh) const {
  const fs::path path = Resolve(name);
  if (const DosFault* fault = FaultFor(DosStep::kCreate, path)) return fault->error;
  if (const int problem = OwnFileProblem(path)) return problem;
  struct stat st;
  if (::lstat(path.c_str(), &st) == 0) {
    if (const int refusal = WriteRefusal(path)) return refusal;
    if (fresh && ::unlink(path.c_str()) != 0) return errno;
  }
  const int flags = O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | (fresh ? O_EXCL : 0);
  Descriptor file(::open(path.c_str(), flags, 0666));
  if (file.get() < 0) return errno;
  if (::fstat(file.get(), &st) != 0) return errno;
  if (!S_ISREG(st.st_mode)) return kNotAFileError;
  if (!fresh && ::ftruncate(file.get(), 0) != 0) return errno;
  if (const int error = WriteAll(file.get(), bytes, FaultFor(DosStep::kWrite, path))) return error;
  return file.Close();
}

std::optional<std::uintmax_t> Dos::FileSize(const fs::path& name) const {
  struct stat st;
  if (::stat(Resolve(name).c_str(), &st) != 0) return std::nullopt;
  return std::uintmax_t(st.st_size);
}

// The disk's one way of replacing a file, with the faults a test injects at its steps. The
// user's pictures are as durable as the autosave's files.
int Dos::ReplaceFile(const fs::path& name, std::span<const uint8_t> bytes) const {
  const fs::path target = WriteTargetOf(Resolve(name));
  if (IsDirectory(target)) return EISDIR;
  if (const DosFault* fault = FaultFor(DosStep::kCreate, target)) return fault->error;
  if (const int refusal = WriteRefusal(target)) return refusal;
  ReplacingFile file(target, true);
  if (const int error = file.Open()) return error;
  const DosFault* fault = FaultFor(DosStep::kWrite, target);
  if (fault && fault->after < bytes.size()) {
    file.Write(bytes.first(fault->after));
    return fault->error;  // the replacement goes with `file`
  }
  file.Write(bytes);
  if (const DosFault* renameFault = FaultFor(DosStep::kRename, target)) return renameFault->error;
  return file.Commit();
}

std::optional<std::string> Dos::Environment(const std::string& variable) const {
  for (const auto& [name, value] : environment_) {
    if (name == variable) return value;
  }
  const char* value = std::getenv(variable.c_str());
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

void Dos::SetEnvironment(const std::string& variable, std::optional<std::string> value) {
  std::erase_if(environment_, [&](const auto& entry) { return entry.first == variable; });
  environment_.emplace_back(variable, std::move(value));
}

std::optional<std::string> Dos::FindProgram(const std::string& name) const {
  auto runnable = [](const std::string& path) {
    std::error_code error;
    return fs::is_regular_file(path, error) && ::access(path.c_str(), X_OK) == 0;
  };
  if (name.find('/') != std::string::npos) {
    if (runnable(name)) return name;
    return std::nullopt;
  }
  const std::string directories = Environment("PATH").value_or("");
  std::size_t start = 0;
  while (start <= directories.size()) {
    std::size_t end = directories.find(':', start);
    if (end == std::string::npos) end = directories.size();
    const std::string directory = directories.substr(start, end - start);
    const std::string candidate = (directory.empty() ? "." : directory) + "/" + name;
    if (runnable(candidate)) return candidate;
    start = end + 1;
  }
  return std::nullopt;
}

}  // namespace kolbrix
