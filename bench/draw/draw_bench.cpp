// The drawing tools on a whole page, each measured as the editor will run it: the drawing
// built over the page, its list of changed cells taken and applied to the page. Every pass
// draws in another character or colour than the last, so every cell it covers changes.
#include <benchmark/benchmark.h>

#include <memory>

#include "draw/drawing.h"
#include "draw/half_blocks.h"

namespace kolbrix {
namespace {

struct Page {
  std::unique_ptr<PageBuffer> buffer = std::make_unique<PageBuffer>();
  CellGrid grid = PictureGrid(*buffer);

  Page() { BlankPictureRows(*buffer); }
};

template <class Draw>
void Run(benchmark::State& state, const Pen& first, const Pen& second, Draw draw) {
  Page page;
  std::size_t cells = 0;
  bool odd = false;
  for (auto _ : state) {
    Drawing drawing(page.grid, odd ? second : first);
    draw(drawing, page.grid);
    const ChangeList changes = drawing.Changes();
    changes.Apply(page.grid);
    cells = changes.cells.size();
    odd = !odd;
    benchmark::ClobberMemory();
  }
  state.counters["cells"] = double(cells);
}

Pen CharacterPen(uint8_t character) {
  Pen pen;
  pen.character = character;
  return pen;
}

Pen HalfBlockPen(uint8_t colour, MirrorMode mirror = MirrorMode::kOff) {
  Pen pen;
  pen.paint = Paint::kHalfBlock;
  pen.foreground = colour;
  pen.size = 9;
  pen.mirror = CentredMirror(mirror, kPageColumns, kPictureRows);
  return pen;
}

// The largest fill: every cell of the page is one region.
void BM_FillWholePage(benchmark::State& state) {
  Run(state, CharacterPen(0xB0), CharacterPen(0xB1),
      [](Drawing& d, const CellGrid& grid) { d.Fill({grid.Width() / 2, grid.Height() / 2}); });
}
BENCHMARK(BM_FillWholePage)->Unit(benchmark::kMicrosecond);

// The same in half-block pixels: twice the points.
void BM_FillWholePageInPixels(benchmark::State& state) {
  Run(state, HalfBlockPen(4), HalfBlockPen(12),
      [](Drawing& d, const CellGrid& grid) { d.Fill({1, 1}), void(grid); });
}
BENCHMARK(BM_FillWholePageInPixels)->Unit(benchmark::kMicrosecond);

// A 9-pixel brush dragged across the page from edge to edge, in 16 moves of the pointer.
void BM_HalfBlockStrokeAcross(benchmark::State& state) {
  const auto mirror = MirrorMode(state.range(0));
  Run(state, HalfBlockPen(4, mirror), HalfBlockPen(12, mirror), [](Drawing& d, const CellGrid& grid) {
    const int y = grid.Height() / 2;
    for (int x = 1; x <= grid.Width(); x += 5) d.StrokeTo({x, y});
    d.StrokeTo({grid.Width(), y});
  });
}
BENCHMARK(BM_HalfBlockStrokeAcross)
    ->Arg(int(MirrorMode::kOff))
    ->Arg(int(MirrorMode::kBoth))
    ->Unit(benchmark::kMicrosecond);

// The same brush from corner to corner, the page's longest stroke: 800 pixel rows down.
void BM_HalfBlockStrokeCornerToCorner(benchmark::State& state) {
  Run(state, HalfBlockPen(4), HalfBlockPen(12), [](Drawing& d, const CellGrid& grid) {
    d.StrokeTo({1, 1});
    d.StrokeTo({grid.Width(), PixelRowsOf(grid.Height())});
  });
}
BENCHMARK(BM_HalfBlockStrokeCornerToCorner)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kolbrix
