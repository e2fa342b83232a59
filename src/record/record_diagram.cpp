/*
 * Draws a unit's measured voltages over its characteristic. ShowMeasuredDiagram sets the graphics
 * mode, lets drawCharacteristic lay down the diagram and its window, then has drawMeasurements add
 * the printed range and the marks in that window before both are presented together. Without
 * graphics it shows a message in text mode instead. Points are polar: a voltage is the radius and
 * the row's beta the angle.
 */
#include "record/record_diagram.h"

#include <cmath>

#include "core/number_format.h"
#include "core/plot_layout.h"
#include "core/plot_plan.h"
#include "plot/plot_drawing.h"
#include "screen/graphics_probe.h"
#include "screen/screen_helpers.h"
#include "tables/table_rows.h"

namespace tvx::record {

namespace {

using platform::Framebuffer;

constexpr float kDegreesPerRadian = 57.2958f;
constexpr int kBandColour = 11;  // light cyan
constexpr int kPassColour = 10;  // light green
constexpr int kFailColour = 12;  // light red
constexpr int kLegendRow = 2;

// Turns a polar point into window coordinates, R across and X up: 100 V at 90 degrees lands at
// about (0, 100).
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

// As printed, whatever the process's locale says a decimal point is.
double printedVolts(const std::string& text) { return core::decimalValue(text).value_or(0); }

}  // namespace

// Relies on the window drawCharacteristic left on the canvas; it sets none itself, so on a fresh
// canvas the points would miss the diagram.
void drawMeasurements(Framebuffer& canvas, const core::UnitResult& unit) {
  const UnitSettings& settings = unit.unit->checked.settings;
  // Built from the same settings and rows as the diagram underneath, because scale and layout must
  // match that window.
  const PlotPlan plan = planCharacteristic(settings, TestTable{buildTableRows(settings)});
  const float s = plan.scale;
  const int band = colourOf(canvas, kBandColour);

  const core::RowResult* previous = nullptr;
  for (const core::RowResult& row : unit.rows) {
    if (row.verdict == core::Verdict::NotTestable) {
      // Breaks the band, so that no edge is drawn across a row without a range: with row 3 of 4
      // untestable, rows 1 and 2 are joined and row 4 stands as a single low-to-high line.
      previous = nullptr;
      continue;
    }
    const float beta = row.sheet.row.beta;
    // Uses the limits as printed, not the computed ones; a text that does not read as a number
    // counts as 0 and falls on the origin.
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

  // A second pass, so that the marks lie on top of the whole band.
  for (const core::RowResult& row : unit.rows) {
    if (!row.measured.volts) continue;
    const PlanePoint at = atAngle(*row.measured.volts, row.sheet.row.beta);
    // Once a reading exists, any verdict other than Pass gets the cross.
    if (row.verdict == core::Verdict::Pass) {
      passMark(canvas, at, 0.012f * s);
    } else {
      failMark(canvas, at, 0.015f * s);
    }
  }

  // The legend stands where the characteristic never goes: top left in the
  // forward layout, top right in the reverse one.
  const PlotLayoutTable layout = plotLayoutTable(plan.layout, canvas.textRows() == 30);
  const int column = plan.layout == PlotLayout::Forward ? 5 : 50;
  const float cellWidth = (layout.windowRight - layout.windowLeft) / 80;
  const float cellHeight = (layout.windowTop - layout.windowBottom) / canvas.textRows();
  auto markAt = [&](int row) {
    // The middle of the cell just before the text, its row counted down from the top. Forward with
    // 30 rows, column 5 and row 2: x = -1.1 + 3.5 * 0.03 = -0.995 and y = 1.3 - 1.5 * 0.06 = 1.21,
    // both times S.
    return PlanePoint{(layout.windowLeft + (column - 1.5f) * cellWidth) * s,
                      (layout.windowTop - (row - 0.5f) * cellHeight) * s};
  };
  passMark(canvas, markAt(kLegendRow), 0.012f * s);
  canvas.text(kLegendRow, column, " = measured, PASS");
  failMark(canvas, markAt(kLegendRow + 1), 0.015f * s);
  canvas.text(kLegendRow + 1, column, " = measured, FAIL");
  const PlanePoint bandLeft = markAt(kLegendRow + 2);
  canvas.line(bandLeft.x - cellWidth * s / 2, bandLeft.y, bandLeft.x + cellWidth * s / 2,
              bandLeft.y, band);
  canvas.text(kLegendRow + 2, column, " = the range as printed");
}

void ShowMeasuredDiagram(Session& session, const core::UnitResult& unit) {
  auto& screen = session.screen();
  auto& graphics = session.io.graphics;
  const UnitSettings& settings = unit.unit->checked.settings;
  // A monochrome profile skips the probe; otherwise the test below reads the mode found in the
  // profile after it.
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
  // Has to follow drawCharacteristic, which sets the window, and precede present, so that diagram
  // and marks appear together.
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
