#include "core/program.h"

#include "core/context.h"
#include "core/main_loop.h"
#include "core/program_end.h"
#include "core/startup.h"

namespace kolbrix {

ProgramResult RunProgram(Pc& pc, const std::vector<std::string>& arguments) {
  Context ctx(pc);
  ExitStatus status;
  try {
    StartUp(ctx, arguments);
    MainLoop(ctx);
  } catch (const ProgramExit& end) {
    status.code = end.code;
  } catch (const FatalError& error) {
    status = {error.code, true};
  } catch (const std::bad_alloc&) {
    status = {203, true};
  }
  ProgramResult result;
  result.report = FatalErrorReport(ctx, status);
  result.exitCode = status.code;
  return result;
}

}  // namespace kolbrix
