#pragma once
#include <string>

namespace kolbrix {

class Pc;

// Thrown by a host from any of its calls when the person is gone: the terminal hung up, the
// window was closed, or SIGHUP, SIGTERM, SIGINT or SIGQUIT arrived. The program saves what it
// can and ends.
struct HostClosed {
  int signal = 0;
};

// What turns the virtual PC into something a person sees and touches. Nothing above the PC
// knows which host runs.
class Host {
 public:
  virtual ~Host() = default;

  // Shows the display as the PC holds it now. Called at every retrace and before input waits.
  virtual void Present(const Pc& pc) = 0;
  // Returns at the start of the next vertical retrace (70 Hz); never spins.
  virtual void WaitForRetrace(Pc& pc) = 0;
  // Moves pending input into the PC's keyboard and mouse; with wait, blocks until some arrives.
  virtual void PumpInput(Pc& pc, bool wait) = 0;
  // Lets the given milliseconds pass.
  virtual void Sleep(Pc& pc, int milliseconds) = 0;
  virtual void Tone(int frequency, int milliseconds) = 0;
  // Hands the real screen to a command interpreter and takes it back; returns false when this
  // host has no screen to hand over.
  virtual bool RunInterpreter(const std::string& program, const std::string& directory) = 0;
  // Gives the real screen back for good, before the program's last words are printed; no other
  // call follows it.
  virtual void Close() = 0;
};

}  // namespace kolbrix
