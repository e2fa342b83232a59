#include "record/record_diagram.h"

#include <cmath>

#include "plot/plot_drawing.h"
#include "plot/plot_layout.h"
#include "plot/plot_plan.h"
#include "screen/screen_helpers.h"
#include "shell/graphics_probe.h"
#include "tables/table_rows.h"

namespace tvx::record {

namespace {

using platform::Framebuffer;

constexpr float kDegreesPerRadian = 57.2958f;
constexpr int kBandColour = 11;  // light cyan
constexpr int kPassColour = 10;  // light green
constexpr int kFailColour = 12;  // light red

PlanePoint atAngle(double volts, float betaDegrees) {
  const float radians = betaDegrees / kDegreesPerRadian;
  return {static_cast<float>(volts * std::cos(radians)),
          static_cast<float>(volts * std::sin(radians))};
}

// Two-colour modes draw everything in the foreground; the marks differ by
// shape there.
int colourOf(const Framebuffer& canvas, int colour) {
  return canvas.colours() > 2 ? colour : Framebuffer::kForeground;
}

void passMark(Framebuffer& canvas, PlanePoint at, float size) {
  canvas.fillDisc(at.x, at.y, size, colourOf(canvas, kPassColour));
}

void failMark(Framebuffer& canvas, PlanePoint at, float size) {
  const int colour = colourOf(canvas, kFailColour);
  canvas.line(at.x - size, at.y - size, at.x + size, at.y + size, colour);
  canvas.line(at.x - size, at.y + size, at.x + size, at.y - size, colour);
}

double printedVolts(const std::string& text) { return std::strtod(text.c_str(), nullptr); }

}  // namespace

void drawMeasurements(Framebuffer& canvas, const plan::UnitResult& unit) {
  const UnitSettings& settings = unit.unit->checked.settings;
  const PlotPlan plan = planCharacteristic(settings, TestTable{buildTableRows(settings)});
  const float s = plan.scale;
  const int band = colourOf(canvas, kBandColour);

  const plan::RowResult* previous = nullptr;
  for (const plan::RowResult& row : unit.rows) {
    if (row.verdict == plan::Verdict::NotTestable) {
      previous = nullptr;
      continue;
    }
    const float beta = row.sheet.row.beta;
    const PlanePoint low = atAngle(printedVolts(row.sheet.shown.low), beta);
    const PlanePoint high = atAngle(printedVolts(row.sheet.shown.high), beta);
    if (previous) {
      const float before = previous->sheet.row.beta;
      const PlanePoint lowBefore = atAngle(printedVolts(previous->sheet.shown.low), before);
      const PlanePoint highBefore = atAngle(printedVolts(previous->sheet.shown.high), before);
      canvas.line(lowBefore.x, lowBefore.y, low.x, low.y, band);
      canvas.line(highBefore.x, highBefore.y, high.x, high.y, band);
    }
    canvas.line(low.x, low.y, high.x, high.y, band);
    previous = &row;
  }

  for (const plan::RowResult& row : unit.rows) {
    if (!row.measured.volts) continue;
    const PlanePoint at = atAngle(*row.measured.volts, row.sheet.row.beta);
    if (row.verdict == plan::Verdict::Pass) {
      passMark(canvas, at, 0.012f * s);
    } else {
      failMark(canvas, at, 0.015f * s);
    }
  }

  // Below the two legend lines of the forward layout, above those of the
  // reverse one.
  const bool thirtyRows = canvas.textRows() == 30;
  const PlotLayoutTable layout = plotLayoutTable(plan.layout, thirtyRows);
  const int shift = plan.layout == PlotLayout::Forward ? 2 : -2;
  const float rowHeight = layout.legendDot.y - layout.legendCircle.y;
  const TextCell passText{layout.legendDotText.row + shift, layout.legendDotText.column};
  const TextCell failText{layout.legendCircleText.row + shift, layout.legendCircleText.column};
  const float x = layout.legendDot.x * s;
  passMark(canvas, {x, (layout.legendDot.y - shift * rowHeight) * s}, 0.012f * s);
  canvas.text(passText.row, passText.column, " = measured, PASS");
  failMark(canvas, {x, (layout.legendCircle.y - shift * rowHeight) * s}, 0.015f * s);
  canvas.text(failText.row, failText.column, " = measured, FAIL");
  canvas.text(shift > 0 ? failText.row + 1 : passText.row - 1, failText.column,
              " lines: the range of every row as printed");
}

void ShowMeasuredDiagram(Session& session, const plan::UnitResult& unit) {
  auto& screen = session.screen();
  auto& graphics = session.io.graphics;
  const UnitSettings& settings = unit.unit->checked.settings;
  if (!session.profile.monochrome()) GraphicsProbe(session);
  if (session.profile.monochrome() || session.profile.graphicsMode == 0) {
    graphics.setMode(0);
    session.normalColours();
    screen.clear();
    screen.locate(12, 8);
    screen.write("Graphics capability not available. Can't plot the characteristic.");
    ContinuePrompt(session);
    return;
  }
  graphics.setMode(session.profile.graphicsMode);
  screen.showCursor(false);
  Framebuffer& canvas = graphics.canvas();
  drawCharacteristic(canvas, planCharacteristic(settings, TestTable{buildTableRows(settings)}),
                     settings.tau);
  drawMeasurements(canvas, unit);
  graphics.present();
  while (!session.console().waitKey().upper().is('C')) {
  }
  graphics.setMode(0);
  session.normalColours();
  screen.showCursor(true);
  screen.clear();
}

}  // namespace tvx::record
