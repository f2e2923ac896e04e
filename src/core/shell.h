#pragma once
#include <optional>
#include <string>

#include "state/context.h"

namespace kolbrix {

// ALT-J: the user's command interpreter on the real screen, then back to the same picture.
void DosShell(Context& ctx);

// The command interpreter: COMSPEC, else SHELL, else /bin/sh, the first that names an executable
// file (a bare name is looked for along PATH). Nothing when none does.
std::optional<std::string> FindCommandInterpreter(const Dos& dos);

// The page's copy while the interpreter runs.
inline constexpr char kShellPageFile[] = "KOLBRIX.SWP";

}  // namespace kolbrix
