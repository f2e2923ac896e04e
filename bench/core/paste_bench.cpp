// One pass of the editing loop typing a batch of a long paste: the frame it costs must stay far
// below 100 ms. Insert mode is the dearer case (every character shifts the rest of its row).
#include <benchmark/benchmark.h>

#include <string>

#include "core/paste_typing.h"
#include "support/harness.h"

namespace kolbrix {
namespace {

void PasteBatch(benchmark::State& state) {
  testing::Harness h;
  h.Start();
  h.pc.keyboard.insertOn = state.range(0) != 0;
  std::string line(70, 'x');
  line += '\r';
  for (auto _ : state) {
    state.PauseTiming();
    h.ctx.state.topRow = 1, h.ctx.state.cursorRow = 1, h.ctx.state.cursorColumn = 1;
    h.pc.keyboard.pasted.clear();
    while (h.pc.keyboard.pasted.size() < std::size_t(kPasteBatch) * 2) h.pc.keyboard.Paste(line, 0);
    state.ResumeTiming();
    TypePasted(h.ctx);
  }
  state.SetItemsProcessed(state.iterations() * kPasteBatch);
}
BENCHMARK(PasteBatch)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kolbrix
