// The undo history under the editor's own commands, on a headless PC: the memory typing leaves
// in it, and the time one undo of a large change takes.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <filesystem>
#include <memory>

#include "blocks/block_context.h"
#include "app/main_loop.h"
#include "core/pages.h"
#include "core/undo.h"
#include "host/headless/headless_host.h"
#include "pc/scan_codes.h"

namespace kolbrix {
namespace {

struct Editor {
  HeadlessHost host;
  Pc pc{host, std::filesystem::temp_directory_path()};
  Context ctx{pc};

  void Press(uint8_t character, uint8_t scan = 0) {
    ctx.state.keyChar = character;
    ctx.state.keyScan = character == 0 ? scan : 0;
    DispatchKey(ctx);
  }
  void PaintPattern() {
    for (int row = 1; row <= kPictureRows; ++row)
      for (int column = 1; column <= kPageColumns; ++column)
        ctx.page->At(column, row) = Cell{uint8_t('A' + (column * 7 + row * 3) % 26),
                                         uint8_t(0x11 + (column + 5 * row) % 0x5E)};
  }
};

std::size_t HeapInUse() { return mallinfo2().uordblks; }

// 10 000 characters typed in runs of range(0) characters, each run ended by Enter (back to the
// top at the last row); 0 is one run that wraps at column 80 as the option allows.
void BM_TypingHistory(benchmark::State& state) {
  const int run = int(state.range(0));
  std::size_t historyBytes = 0, heapGrowth = 0, steps = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto e = std::make_unique<Editor>();
    e->ctx.config.wrapCursorAtLastColumn = run == 0;
    const std::size_t heapBefore = HeapInUse();
    state.ResumeTiming();
    for (int i = 0; i < 10000; ++i) {
      e->Press(uint8_t('A' + i % 26));
      if (run != 0 && (i + 1) % run == 0) {
        if (e->ctx.state.CursorPageRow() >= kPictureRows) e->Press(0, kScanCtrlHome);
        e->Press(13);
      }
    }
    EndChange(e->ctx);
    state.PauseTiming();
    historyBytes = e->ctx.undo.Bytes();
    heapGrowth = HeapInUse() - heapBefore;
    steps = e->ctx.undo.Of(1).UndoSteps();
    e.reset();
    state.ResumeTiming();
  }
  state.counters["history_bytes"] = double(historyBytes);
  state.counters["heap_growth_bytes"] = double(heapGrowth);
  state.counters["steps_kept"] = double(steps);
  state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_TypingHistory)->Arg(0)->Arg(80)->Arg(8)->Arg(1)->Unit(benchmark::kMillisecond);

// One undo (the redo between two undos is not timed) of the largest block command, a fill of
// the 80 x 49 block of the 80x50 layout, and of a column insert, which moves all 400 rows.
void BM_UndoLargeChange(benchmark::State& state) {
  Editor e;
  e.PaintPattern();
  e.ctx.state.editRows = 49;
  if (state.range(0) == 0) {
    BlockContext block = MakeBlockContext(e.ctx);
    block.x2 = 80, block.y2 = 49;
    block.Measure();
    FillRectangle(e.ctx, block, Cell{'#', 0x1E});
  } else {
    InsertColumn(e.ctx);
  }
  EndChange(e.ctx);
  for (auto _ : state) {
    UndoChange(e.ctx);
    state.PauseTiming();
    RedoChange(e.ctx);
    state.ResumeTiming();
  }
  state.SetLabel(state.range(0) == 0 ? "80x49 block fill" : "column insert, 400 rows");
}
BENCHMARK(BM_UndoLargeChange)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kolbrix
