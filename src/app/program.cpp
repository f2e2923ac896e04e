#include "app/program.h"

#include <csignal>

#include "state/context.h"
#include "app/main_loop.h"
#include "state/program_end.h"
#include "core/recovery.h"
#include "app/startup.h"
#include "core/autosave_steps.h"

namespace kolbrix {

namespace {

// Only a message when there was something to save: a fatal error at start-up has none.
std::vector<std::string> RecoverAfterFatalError(Context& ctx, int code) {
  const Recovery recovery = RecoverPages(ctx);
  if (recovery.written.empty() && recovery.failed.empty()) return {};
  return RecoveryMessage(ctx, "ended by run-time error " + std::to_string(code) + " (" +
                                  ErrorText(code).substr(0, ErrorText(code).size() - 1) + ")",
                         recovery);
}

// Nobody is there to see a screen: save the pages, say where, and end.
ProgramResult EndForClosedHost(Context& ctx, const HostClosed& closed) {
  ProgramResult result;
  const std::string reason = closed.reason.empty() ? SignalReason(closed.signal) : closed.reason;
  result.errors = RecoveryMessage(ctx, reason, RecoverPages(ctx));
  result.exitCode = 128 + (closed.signal != 0 ? closed.signal : SIGHUP);
  return result;
}

// The program's way to end from where it stands, for as long as the context lives.
class EndHereSet {
 public:
  EndHereSet(Context& ctx, const EndProcess& endProcess) : pc_(ctx.pc) {
    if (!endProcess) return;
    pc_.SetEndHere([&ctx, &endProcess](const HostClosed& closed) {
      endProcess(EndForClosedHost(ctx, closed));
    });
  }
  ~EndHereSet() { pc_.SetEndHere(nullptr); }
  EndHereSet(const EndHereSet&) = delete;
  EndHereSet& operator=(const EndHereSet&) = delete;

 private:
  Pc& pc_;
};

// The autosave goes on whatever the program waits in: a dialog's key, a message, a delay.
class IdleAutosave {
 public:
  explicit IdleAutosave(Context& ctx) : pc_(ctx.pc) {
    pc_.SetIdleWork([&ctx] { AutosaveTick(ctx); }, Autosave::kCheckMicros);
  }
  ~IdleAutosave() { pc_.SetIdleWork(nullptr, 0); }
  IdleAutosave(const IdleAutosave&) = delete;
  IdleAutosave& operator=(const IdleAutosave&) = delete;

 private:
  Pc& pc_;
};

}  // namespace

ProgramResult RunProgram(Pc& pc, const std::vector<std::string>& arguments,
                         const EndProcess& endProcess) {
  Context ctx(pc);
  const EndHereSet endHere(ctx, endProcess);
  ExitStatus status;
  ProgramResult result;
  try {
    const IdleAutosave autosave(ctx);  // gone before the program's end saves the pages
    StartUp(ctx, arguments);
    MainLoop(ctx);
  } catch (const ProgramExit& end) {
    status.code = end.code;
    result.report = end.lines;
  } catch (const FatalError& error) {
    status = {error.code, true, error.file, {}};
  } catch (const std::bad_alloc&) {
    status = {203, true, {}, {}};
  } catch (const HostClosed& closed) {
    return EndForClosedHost(ctx, closed);
  }
  if (status.fatal) status.recovery = RecoverAfterFatalError(ctx, status.code);
  std::vector<std::string> report = FatalErrorReport(ctx, status);
  if (!report.empty()) result.report = std::move(report);
  result.exitCode = status.code;
  return result;
}

}  // namespace kolbrix
