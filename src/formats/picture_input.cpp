#include "formats/picture_input.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <system_error>

#include "formats/picture_file_io.h"

namespace kolbrix {

namespace {

constexpr std::size_t kBlockSize = 64 * 1024;
// A pipe or device has no size to go by; its data is taken up to this much.
constexpr std::size_t kStreamLimit = 64 * 1024 * 1024;

FormatResult Failure(const std::string& what, const std::string& path, int error) {
  return FormatResult::Failure(what + " " + path + ": " +
                               std::error_code(error, std::generic_category()).message());
}

}  // namespace

PictureInput::PictureInput(ByteSpan file) : memory_(file), inMemory_(true) { FindRecord(file, 0); }

PictureInput::~PictureInput() {
  if (fd_ >= 0) ::close(fd_);
}

void PictureInput::FindRecord(ByteSpan tail, std::size_t tailStart) {
  sauce_ = FindSauce(tail);
  length_ = tailStart + (sauce_ ? sauce_->pictureLength : tail.size());
  if (sauce_) sauce_->pictureLength = length_;
}

FormatResult PictureInput::Open(const std::string& path) {
  path_ = path;
  // Without O_NONBLOCK the open of a FIFO waits for ever for a writer.
  fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd_ < 0) return Failure("cannot open", path, errno);
  struct stat st;
  if (::fstat(fd_, &st) != 0) return Failure("cannot read", path, errno);
  if (S_ISDIR(st.st_mode)) return Failure("cannot read", path, EISDIR);
  // A terminal waits for typing and /dev/zero never ends: no device holds a picture.
  if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode))
    return FormatResult::Failure("cannot read " + path + ": it is a device, not a file");
  if (const int flags = ::fcntl(fd_, F_GETFL); flags < 0 || ::fcntl(fd_, F_SETFL, flags & ~O_NONBLOCK) != 0)
    return Failure("cannot read", path, errno);

  // Files of /proc and the like say they are empty and are not: those go by their data too.
  if (!S_ISREG(st.st_mode) || st.st_size == 0) {
    owned_.resize(kStreamLimit + 1);
    long n = ReadFully(fd_, owned_.data(), owned_.size(), -1);
    if (n < 0) return Failure("cannot read", path, int(-n));
    if (std::size_t(n) > kStreamLimit)
      return FormatResult::Failure("cannot read " + path + ": more than 64 MiB of data");
    // A pipe that nothing writes to ends at once; that is no picture.
    if (n == 0 && S_ISFIFO(st.st_mode))
      return FormatResult::Failure("cannot read " + path + ": nothing was written to the pipe");
    owned_.resize(std::size_t(n));
    owned_.shrink_to_fit();
    memory_ = owned_;
    inMemory_ = true;
    FindRecord(memory_, 0);
    return {};
  }
  const std::size_t size = std::size_t(st.st_size);
  ByteVector tail(std::min(size, kSauceTailLength));
  const std::size_t tailStart = size - tail.size();
  long n = ReadFully(fd_, tail.data(), tail.size(), (long long)tailStart);
  if (n < 0) return Failure("cannot read", path, int(-n));
  tail.resize(std::size_t(n));
  FindRecord(tail, tailStart);
  return {};
}

int PictureInput::Columns(int fallback) const {
  if (preferredColumns_ > 0 && preferredColumns_ <= kMaxPictureWidth) return preferredColumns_;
  const int columns = sauce_ ? SauceColumns(sauce_->record) : 0;
  return columns > 0 && columns <= kMaxPictureWidth ? columns : fallback;
}

FormatResult PictureInput::Stream(const std::function<bool(ByteSpan)>& consume) {
  if (inMemory_) {
    const ByteSpan data = memory_.first(std::min(length_, memory_.size()));
    for (std::size_t at = 0; at < data.size(); at += kBlockSize)
      if (!consume(data.subspan(at, std::min(kBlockSize, data.size() - at)))) break;
    return {};
  }
  ByteVector buffer(std::min(kBlockSize, std::max<std::size_t>(length_, 1)));
  for (std::size_t at = 0; at < length_;) {
    long n = ReadFully(fd_, buffer.data(), std::min(buffer.size(), length_ - at), (long long)at);
    if (n < 0) return Failure("cannot read", path_, int(-n));
    if (n == 0) break;  // the file shrank while it was read
    if (!consume(ByteSpan(buffer.data(), std::size_t(n)))) break;
    at += std::size_t(n);
  }
  return {};
}

// One pass that looks only at the bytes after each 0x1A, found a block at a time.
std::size_t PictureInput::TextLength() {
  enum class After { kText, kPadding, kIdentifier } after = After::kText;
  std::size_t end = 0;  // of the 0x1A that may end the text
  const char* identifier = "";
  std::size_t matched = 0;
  std::size_t offset = 0;
  std::optional<std::size_t> found;
  (void)Stream([&](ByteSpan block) {
    for (std::size_t i = 0; i < block.size(); ++i) {
      const uint8_t c = block[i];
      if (after == After::kText) {
        const void* next = std::memchr(block.data() + i, kEndOfFileByte, block.size() - i);
        if (next == nullptr) break;
        i = std::size_t(static_cast<const uint8_t*>(next) - block.data());
        end = offset + i;
        after = After::kPadding;
      } else if (after == After::kPadding) {
        if (c == 0x00 || c == kEndOfFileByte) continue;
        after = c == 'S' || c == 'C' ? After::kIdentifier : After::kText;
        identifier = c == 'S' ? "SAUCE" : "COMNT";
        matched = 1;
      } else if (c == uint8_t(identifier[matched])) {
        if (++matched == 5) {
          found = end;
          return false;
        }
      } else {
        after = After::kText;
        if (c == kEndOfFileByte) end = offset + i, after = After::kPadding;
      }
    }
    offset += block.size();
    return true;
  });
  if (!found && after == After::kPadding) found = end;
  return found.value_or(length_);
}

FormatResult PictureInput::StreamText(const std::function<bool(ByteSpan)>& consume) {
  const std::size_t length = TextLength();
  std::size_t fed = 0;
  return Stream([&](ByteSpan block) {
    const ByteSpan text = block.first(std::min(block.size(), length - fed));
    fed += text.size();
    if (!text.empty() && !consume(text)) return false;
    return fed < length;
  });
}

FormatResult PictureInput::Read(std::size_t limit, ByteVector& out) {
  out.clear();
  const std::size_t wanted = std::min(limit, length_);
  if (inMemory_) {
    const ByteSpan data = memory_.first(std::min(wanted, memory_.size()));
    out.assign(data.begin(), data.end());
    return {};
  }
  out.resize(wanted);
  long n = ReadFully(fd_, out.data(), out.size(), 0);
  if (n < 0) return Failure("cannot read", path_, int(-n));
  out.resize(std::size_t(n));
  return {};
}

int SauceColumns(const SauceRecord& record) {
  constexpr uint8_t kCharacter = 1, kBinaryText = 5;
  if (record.dataType == kCharacter) {
    switch (record.fileType) {
      case 0: case 1: case 2: case 4: case 5: case 8: return record.tInfo1;
      default: return 0;
    }
  }
  if (record.dataType == kBinaryText) return record.fileType * 2;
  return 0;
}

int SauceRows(const SauceRecord& record) {
  constexpr uint8_t kCharacter = 1, kXbin = 6;
  if (record.tInfo1 > kMaxPictureWidth) return 0;  // a record that says nonsense of its width
  if (record.dataType == kXbin) return record.tInfo2;
  if (record.dataType != kCharacter) return 0;
  switch (record.fileType) {
    case 0: case 1: case 2: case 4: case 5: case 8: return record.tInfo2;  // lines of text
    default: return 0;  // RIPscript's TInfo2 is pixels, HTML and the rest have none
  }
}

}  // namespace kolbrix
