#include "app/program.h"

#include <csignal>

#include "state/context.h"
#include "app/main_loop.h"
#include "state/program_end.h"
#include "core/recovery.h"
#include "app/startup.h"
#include "core/autosave_steps.h"
#include "shared_canvas/share_start.h"
#include "shared_canvas/shared_canvas.h"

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

// A shared canvas ends with the program, and a server run from here saves its file; a save that
// failed is said on standard error.
void EndSharing(Context& ctx, ProgramResult& result) {
  if (!ctx.sharedCanvas) return;
  const std::string problem = ctx.sharedCanvas->Close();
  if (!problem.empty()) result.errors.push_back("kolbrix: " + problem);
}

// Nobody is there to see a screen: save the pages, say where, and end.
ProgramResult EndForClosedHost(Context& ctx, const HostClosed& closed) {
  ProgramResult result;
  const std::string reason = closed.reason.empty() ? SignalReason(closed.signal) : closed.reason;
  result.errors = RecoveryMessage(ctx, reason, RecoverPages(ctx));
  result.exitCode = 128 + (closed.signal != 0 ? closed.signal : SIGHUP);
  EndSharing(ctx, result);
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
                         const EndProcess& endProcess, const ShareRequest& share) {
  Context ctx(pc);
  ExitStatus status;
  ProgramResult result;
  // Before the start makes page files: a server that cannot start ends the run with nothing
  // left behind.
  std::optional<SharedLink> link;
  if (share.mode != ShareRequest::Mode::kNone) {
    std::string error;
    link = OpenSharedLink(ctx, share, error);
    if (!link) return {1, {}, {"kolbrix: " + error}};
  }
  std::unique_ptr<SharedCanvas> shared;
  const EndHereSet endHere(ctx, endProcess);
  try {
    const IdleAutosave autosave(ctx);  // gone before the program's end saves the pages
    StartUp(ctx, arguments);
    if (link) {
      shared = std::make_unique<SharedCanvas>(ctx, std::move(*link));
      ctx.sharedCanvas = shared.get();
    }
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
  EndSharing(ctx, result);
  return result;
}

}  // namespace kolbrix
