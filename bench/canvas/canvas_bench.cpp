// The largest page (1000 x 10 000) as the editor handles it on a headless PC: a load, the work
// of one pass of the editing loop while a person draws on it (typing along a row, a block fill,
// scrolling to its end and back), the autosave's looks at it, and a save; then the load and the
// save of a 3000-row ANSI, and what a page of today's size takes. A pass must stay within a
// display frame (14 ms); the ANSI within 20 ms each way.
#include <benchmark/benchmark.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>

#include "app/main_loop.h"
#include "biosfont/bios_fonts.h"
#include "core/page_files.h"
#include "files/load_command.h"
#include "files/save_command.h"
#include "formats/ansi_writer.h"
#include "formats/xbin.h"
#include "state/recovery_files.h"
#include "support/harness.h"

namespace kolbrix {
namespace {

namespace fs = std::filesystem;

// A picture with something in every cell, as a drawing fills a page.
Picture Drawing(int width, int rows) {
  Picture picture(width);
  for (int row = 1; row <= rows; ++row)
    for (int column = 1; column <= width; ++column)
      picture.At(column, row) = Cell{uint8_t(0xB0 + (column * 7 + row) % 4),
                                     uint8_t(0x01 + (column / 3 + row * 5) % 0x7E)};
  return picture;
}

void WriteFile(const fs::path& path, const ByteVector& bytes) {
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

struct Editor : testing::Harness {
  Editor() {
    Start();
    ctx.config.useSauceInformation = 2;
    ctx.config.confirmOnOverwrite = 0;
  }
  void Load(const std::string& name) {
    Run([&](Context& c) { LoadCommand(c, name); });
  }
  // The largest page, drawn on all over.
  void LoadLargest() {
    static const ByteVector file = [] {
      ByteVector bytes;
      (void)EncodeXbin(Drawing(kMaxPageColumns, kMaxPageRows), DefaultDacPalette(), BiosFont8x16(),
                       bytes);
      return bytes;
    }();
    WriteFile(directory.path() / "LARGEST.XB", file);
    Load("LARGEST.XB");
  }
  // One pass of the editing loop with the keys of the script.
  void Pass() { Run(MainLoopPass); }
};

void BM_LoadLargestPage(benchmark::State& state) {
  Editor e;
  for (auto _ : state) e.LoadLargest();
  state.counters["width"] = e.ctx.page->Width();
  state.counters["rows"] = e.ctx.page->Rows();
}
BENCHMARK(BM_LoadLargestPage)->Unit(benchmark::kMillisecond);

enum Action { kTypeAlongARow, kFillBlock, kToTheEndAndBack, kPageDown };

// One pass of the editing loop on the largest page with a key (or, for the fill, the block
// selection and the fill it starts, which run within that pass).
void BM_LargestPagePass(benchmark::State& state) {
  Editor e;
  e.LoadLargest();
  const auto action = Action(state.range(0));
  int step = 0;
  for (auto _ : state) {
    state.PauseTiming();
    switch (action) {
      case kTypeAlongARow: e.host.Char(uint8_t('a' + step % 26)); break;
      case kFillBlock:
        e.ctx.state.cursorColumn = 1, e.ctx.state.cursorRow = 1;
        e.host.Extended(kScanAltB);
        for (int i = 0; i < 22; ++i) e.host.Extended(kScanDown);
        for (int i = 0; i < 16; ++i) e.host.Char(9);
        e.host.Char(13).Type("f").Char(uint8_t('0' + step % 10));
        break;
      case kToTheEndAndBack:
        e.host.Extended(step % 4 == 0 ? kScanCtrlEnd : step % 4 == 1 ? kScanEnd
                        : step % 4 == 2 ? kScanCtrlHome : kScanHome);
        break;
      case kPageDown: e.host.Extended(step % 400 < 200 ? kScanPgDn : kScanPgUp); break;
    }
    ++step;
    state.ResumeTiming();
    e.Pass();
  }
}
BENCHMARK(BM_LargestPagePass)
    ->Arg(kTypeAlongARow)->Arg(kFillBlock)->Arg(kToTheEndAndBack)->Arg(kPageDown)
    ->Unit(benchmark::kMicrosecond);

// The autosave's work for the largest page: on the loop thread the look once a second (0) and
// the copy it hands the writer a few seconds after a change (1); on the writer's thread the
// encoding of that copy (2), which the loop does not wait for.
void BM_LargestPageAutosave(benchmark::State& state) {
  Editor e;
  e.LoadLargest();
  PageBuffer seen = *e.ctx.page;
  for (auto _ : state) {
    switch (state.range(0)) {
      case 0:
        benchmark::DoNotOptimize(std::memcmp(
            seen.Row(1), e.ctx.page->Row(1), std::size_t(seen.Rows()) * std::size_t(seen.Width()) * 2));
        break;
      case 1:
        seen = *e.ctx.page;
        benchmark::DoNotOptimize(seen.cells.data());
        break;
      default:
        benchmark::DoNotOptimize(
            EncodeRecovery(seen, e.ctx.colours.workingPalette, e.ctx.colours.workingFont));
    }
  }
}
BENCHMARK(BM_LargestPageAutosave)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_SaveLargestPage(benchmark::State& state) {
  Editor e;
  e.LoadLargest();
  for (auto _ : state) {
    e.host.Type("n").Type("SAVED").Char(13);
    e.Run(SaveCommand);
  }
}
BENCHMARK(BM_SaveLargestPage)->Unit(benchmark::kMillisecond);

// An ANSI of 3000 rows drawn all over, as the long pictures of today are.
void BM_Ansi3000(benchmark::State& state) {
  Editor e;
  WriteFile(e.directory.path() / "LONG.ANS", EncodeAnsi(Drawing(80, 3000), 1));
  e.Load("LONG.ANS");
  for (auto _ : state) {
    if (state.range(0) == 0) {
      e.Load("LONG.ANS");
    } else {
      e.host.Type("a").Type("SAVED").Char(13);
      e.Run(SaveCommand);
    }
  }
  state.counters["rows"] = e.ctx.page->Rows();
  state.counters["file_bytes"] = double(fs::file_size(e.directory.path() / "LONG.ANS"));
}
BENCHMARK(BM_Ansi3000)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// What a page of 80 x 400 takes: its cells and the buffer around them in memory (today's fixed
// buffer was 64 320 bytes), and its page file (64 160 bytes). Nine pages hold one such buffer
// and nine files.
void BM_DefaultPageMemory(benchmark::State& state) {
  Editor e;
  std::vector<uint8_t> made;
  for (auto _ : state) benchmark::DoNotOptimize(PageFileBytes(*e.ctx.page, made).data());
  state.counters["buffer_bytes"] =
      double(sizeof(PageBuffer) + e.ctx.page->cells.size() * sizeof(Cell));
  state.counters["page_file_bytes"] = double(PageFileBytes(*e.ctx.page, made).size());
}
BENCHMARK(BM_DefaultPageMemory)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kolbrix
