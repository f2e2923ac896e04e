#include "config/message_panel.h"

#include <string>

#include "ui/console.h"
#include "ui/pipe_text.h"
#include "ui/screen.h"

namespace kolbrix {

namespace {

constexpr int kRowLength = 80;

std::string Run(int count, char character) { return std::string(std::size_t(count), character); }

void PipeAt(Context& ctx, int x, int y, const std::string& text) {
  GotoCell(ctx, x, y);
  WritePipe(ctx, text);
}

}  // namespace

void MessagePanel(Context& ctx, int x, int y, int innerRows) {
  const int n = innerRows;
  WriteAt(ctx, x, y, Run(5, ' ') + Run(38, '\xDC'), 8, 0, kRowLength);
  PipeAt(ctx, x, y + 1,
         "|08 \xDC" + Run(3, '\xDF') + " |07" + Run(36, '\xDC') + "|08 " + Run(3, '\xDF') +
             "\xDC ");
  PipeAt(ctx, x, y + 2, "|08\xDE |15\xDC|23" + Run(42, ' ') + "|16|07\xDC|08 \xDD ");
  for (int row = y + 3; row <= y + 2 + n; ++row)
    PipeAt(ctx, x, row,
           "|08" + Run(2, '\xDE') + "|15|23\xB1|23" + Run(42, ' ') + "\xB0|16|07\xDD|08\xDD ");
  PipeAt(ctx, x, y + n + 3,
         "|08\xDE |08\xDF|08|23\xDC|23|15" + Run(41, ' ') + "|16|07\xDF|08 \xDD  ");
  PipeAt(ctx, x, y + n + 4,
         "|08 \xDF" + Run(3, '\xDC') + " |07" + Run(36, '\xDF') + "|08 " + Run(3, '\xDC') +
             "\xDF  ");
  WriteAt(ctx, x, y + n + 5, Run(5, ' ') + Run(38, '\xDF') + Run(6, ' '), 8, 0, kRowLength);
}

}  // namespace kolbrix
