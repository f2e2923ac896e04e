#pragma once
#include <span>
#include <string_view>

#include "app/screen_guard.h"
#include "state/context.h"
#include "ui/key_code.h"

namespace kolbrix {

// One key of the editing loop and the command it runs. A new command is a row of the table in
// command_table.cpp and its function.
struct Command {
  KeyCode key;
  void (*run)(Context&);
  // What the command takes of the screen, and so what the dispatcher puts back after it.
  Screen screen = Screen::kKept;
  // The command's entry in the key list of the help's front page, as the page shows it; empty
  // for a command the page does not list. The README's "Keys" table names every row's key.
  std::string_view help = {};
  // A cursor movement, which a colour drag carries on through as one change.
  bool moves = false;
};

std::span<const Command> CommandTable();
// The row of the key, or none.
const Command* CommandFor(KeyCode key);
// Runs the row's command, with what its screen needs around it.
void RunCommand(Context& ctx, const Command& command);

}  // namespace kolbrix
