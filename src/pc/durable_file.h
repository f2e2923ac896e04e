#pragma once
#include <cstddef>
#include <cstdint>

namespace kolbrix {

// The PC's file calls that must also work inside a crash-signal handler or on a thread of their
// own, where the DOS layer cannot be used: system calls only, nothing that allocates.

// The bytes to `temporary`, flushed to the disk, then renamed to `file`: a crash at any moment
// leaves the old file or the new one, never a part. 0 or the errno. Async-signal-safe and safe
// from any thread (system calls only).
int WriteDurably(const char* file, const char* temporary, const uint8_t* bytes,
                 std::size_t size) noexcept;

// Erases `file`; 0 or the errno.
int EraseDurably(const char* file) noexcept;

}  // namespace kolbrix
