#pragma once
#include <memory>
#include <string>

namespace kolbrix {

// The signals that ask the program to end while a person's pages may be unsaved: SIGHUP,
// SIGTERM, SIGINT and SIGQUIT. Caught, they let the host end the program in order (the pages
// saved, the screen given back); a second one ends the process at once, for a
// program that takes too long. Only one catcher exists at a time.
class EndingSignals {
 public:
  // Catches them until destroyed, when the previous handlers come back. beforeDefault, when
  // given, runs in the handler (async-signal-safe calls only) just before a second signal ends
  // the process. Nothing, with the reason in error, when the catching cannot be set up.
  static std::unique_ptr<EndingSignals> Catch(void (*beforeDefault)(), std::string& error);
  ~EndingSignals();
  EndingSignals(const EndingSignals&) = delete;
  EndingSignals& operator=(const EndingSignals&) = delete;

  // The first ending signal that arrived, 0 before.
  int Received() const;
  // Readable once an ending signal arrived or Wake was called: a blocking poll() includes it.
  int WakeFd() const;
  void DrainWake() const;
  // For the host's other signal handlers (async-signal-safe): makes WakeFd readable.
  static void Wake();

 private:
  EndingSignals() = default;
};

}  // namespace kolbrix
