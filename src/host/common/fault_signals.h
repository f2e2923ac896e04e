#pragma once

namespace kolbrix {

// The last words of a process that is dying of a fault (SIGSEGV, SIGBUS, SIGFPE, SIGILL,
// SIGABRT, SIGTRAP): the program's best-effort save of the user's pages. Only
// async-signal-safe work belongs in it: it runs inside the signal handler.
void SetFaultSave(void (*save)() noexcept);
// Runs the save once; a fault inside it does not run it again.
void RunFaultSave();

// For a host without fault handlers of its own: on a fault, the save, then death by the same
// signal with its default action (a core dump where the system makes one).
void CatchFaults();

}  // namespace kolbrix
