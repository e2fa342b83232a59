// Drawing and encoding costs of one plot and one frame of the title emblem.
#include <benchmark/benchmark.h>

#include "core/plot_plan.h"
#include "platform/framebuffer.h"
#include "platform/picture/kitty_encoder.h"
#include "platform/picture/picture_scaling.h"
#include "platform/picture/sixel_encoder.h"
#include "plot/plot_drawing.h"
#include "plot/plot_tables.h"
#include "shell/title_emblem.h"

namespace {

using namespace tvx;
using namespace tvx::platform;

// Gives the encoder benchmarks a finished plot; it is drawn before their timed loop starts, so its
// cost is not in their figures.
Framebuffer drawnPlot(int mode) {
  UnitSettings s = testing::workedExampleM1();
  const PlotPlan plan = planCharacteristic(s, testing::mhoShapedTable(s, 50));
  Framebuffer canvas;
  canvas.reset(mode);
  drawCharacteristic(canvas, plan, s.tau);
  return canvas;
}

Framebuffer drawnTitleFrame() {
  Framebuffer canvas;
  canvas.reset(9);
  canvas.setForeground(4);
  canvas.setBackground(7);
  drawEmblemFrame(canvas, -0.75f);
  return canvas;
}

void BM_DrawPlot(benchmark::State& state) {
  UnitSettings s = testing::workedExampleM1();
  const TestTable table = testing::mhoShapedTable(s, 50);
  Framebuffer canvas;
  for (auto _ : state) {
    // The reset and the planning below are part of the time measured; the table is made once,
    // outside the loop.
    canvas.reset(static_cast<int>(state.range(0)));
    drawCharacteristic(canvas, planCharacteristic(s, table), s.tau);
    benchmark::DoNotOptimize(canvas.indices().data());
  }
}
// The arguments are the modes passed to reset, 12 and 9.
BENCHMARK(BM_DrawPlot)->Arg(12)->Arg(9)->Unit(benchmark::kMicrosecond);

void BM_DrawTitleFrame(benchmark::State& state) {
  Framebuffer canvas;
  // Reset once, so each pass draws the same frame over the one before and only the drawing is
  // timed.
  canvas.reset(9);
  for (auto _ : state) {
    drawEmblemFrame(canvas, -0.75f);
    benchmark::DoNotOptimize(canvas.indices().data());
  }
}
BENCHMARK(BM_DrawTitleFrame)->Unit(benchmark::kMicrosecond);

// Scaling to the shown size and encoding; range(1) is the picture width.
template <typename Encode>
void encodeBench(benchmark::State& state, const Framebuffer& canvas, Encode encode) {
  // The width is range(0), the one argument each encoder benchmark registers. The height follows
  // at 4:3, so 640 gives 640 x 480 and 1280 gives 1280 x 960.
  const int width = static_cast<int>(state.range(0));
  const PictureSize size{width, width * 3 / 4};
  std::size_t bytes = 0;
  for (auto _ : state) {
    // A new sink for each pass keeps bytes at the size of one encoded picture instead of a growing
    // sum. Filling it, and the scaling, count towards the time.
    StringSink sink;
    encode(sink, scalePicture(IndexedImage::of(canvas), size));
    bytes = sink.bytes.size();
    benchmark::DoNotOptimize(sink.bytes.data());
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}

// The plot is a temporary that lives until encodeBench returns, so the reference taken there holds
// through the whole loop.
void BM_SixelPlot(benchmark::State& state) {
  encodeBench(state, drawnPlot(12),
              [](ByteSink& sink, const IndexedImage& p) { SixelEncoder(sink).encode(p); });
}
void BM_KittyPlot(benchmark::State& state) {
  encodeBench(state, drawnPlot(12),
              [](ByteSink& sink, const IndexedImage& p) { KittyEncoder(sink, 1).show(p); });
}
void BM_SixelTitleFrame(benchmark::State& state) {
  encodeBench(state, drawnTitleFrame(),
              [](ByteSink& sink, const IndexedImage& p) { SixelEncoder(sink).encode(p); });
}
void BM_KittyTitleFrame(benchmark::State& state) {
  encodeBench(state, drawnTitleFrame(),
              [](ByteSink& sink, const IndexedImage& p) { KittyEncoder(sink, 1).show(p); });
}
// Each Arg is a picture width in pixels, so the two runs show how the cost grows when the picture
// has four times the area.
BENCHMARK(BM_SixelPlot)->Arg(640)->Arg(1280)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KittyPlot)->Arg(640)->Arg(1280)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SixelTitleFrame)->Arg(640)->Arg(1280)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KittyTitleFrame)->Arg(640)->Arg(1280)->Unit(benchmark::kMillisecond);

}  // namespace
