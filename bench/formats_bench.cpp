// Reading and writing ANSI, and drawing PNG images, on pages like real pictures: runs of
// colour, shading blocks and blanks.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>

#include "biosfont/bios_fonts.h"
#include "formats/ansi_reader.h"
#include "formats/ansi_writer.h"
#include "formats/png/png_writer.h"

namespace kolbrix {
namespace {

std::unique_ptr<PageBuffer> ArtLikePage(int rows) {
  auto page = std::make_unique<PageBuffer>();
  page->cells.fill(kBlankCell);
  std::mt19937 random(42);
  const uint8_t shades[] = {0xB0, 0xB1, 0xB2, 0xDB, 0xDC, 0xDF, 0xDD, 0xDE, 0x20, 0x20};
  for (int row = 1; row <= rows; ++row) {
    int column = 1;
    while (column <= kPageColumns) {
      const int run = 1 + int(random() % 12);
      const uint8_t attribute = random() % 4 == 0 ? 0x07 : uint8_t(random() & 0x7F);
      const uint8_t character = shades[random() % sizeof shades];
      for (int i = 0; i < run && column <= kPageColumns; ++i, ++column)
        page->At(column, row) = Cell{character, attribute};
    }
  }
  return page;
}

void BM_WriteAnsi(benchmark::State& state) {
  auto page = ArtLikePage(int(state.range(0)));
  std::size_t bytes = 0;
  for (auto _ : state) {
    ByteVector out = EncodeAnsi(*page, 1);
    bytes = out.size();
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["file_bytes"] = double(bytes);
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes));
}
BENCHMARK(BM_WriteAnsi)->Arg(25)->Arg(100)->Arg(400);

void BM_ReadAnsi(benchmark::State& state) {
  auto page = ArtLikePage(int(state.range(0)));
  const ByteVector ansi = EncodeAnsi(*page, 1);
  Picture read;
  for (auto _ : state) {
    DecodeAnsi(ansi, read);
    benchmark::DoNotOptimize(read.Row(1));
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(ansi.size()));
}
BENCHMARK(BM_ReadAnsi)->Arg(25)->Arg(100)->Arg(399);

void BM_RenderPng(benchmark::State& state) {
  auto page = ArtLikePage(int(state.range(0)));
  const RenderOptions options{int(state.range(1)), int(state.range(2))};
  std::size_t bytes = 0;
  for (auto _ : state) {
    ByteVector png = EncodePicturePng(*page, DefaultDacPalette(), BiosFont8x16(), options);
    bytes = png.size();
    benchmark::DoNotOptimize(png.data());
  }
  state.counters["png_bytes"] = double(bytes);
  state.counters["rows_per_s"] =
      benchmark::Counter(double(state.range(0)) * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RenderPng)
    ->Args({25, 8, 1})
    ->Args({100, 8, 1})
    ->Args({400, 8, 1})
    ->Args({100, 9, 1})
    ->Args({100, 8, 2})
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kolbrix
