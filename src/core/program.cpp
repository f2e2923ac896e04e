#include "core/program.h"

#include <csignal>

#include "core/context.h"
#include "core/main_loop.h"
#include "core/program_end.h"
#include "core/recovery.h"
#include "core/startup.h"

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

}  // namespace

ProgramResult RunProgram(Pc& pc, const std::vector<std::string>& arguments) {
  Context ctx(pc);
  ExitStatus status;
  ProgramResult result;
  try {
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
    // Nobody is there to see a screen: save the pages, say where, and end.
    const int signal = closed.signal != 0 ? closed.signal : SIGHUP;
    result.errors = RecoveryMessage(ctx, SignalReason(closed.signal), RecoverPages(ctx));
    result.exitCode = 128 + signal;
    return result;
  }
  if (status.fatal) status.recovery = RecoverAfterFatalError(ctx, status.code);
  std::vector<std::string> report = FatalErrorReport(ctx, status);
  if (!report.empty()) result.report = std::move(report);
  result.exitCode = status.code;
  return result;
}

}  // namespace kolbrix
