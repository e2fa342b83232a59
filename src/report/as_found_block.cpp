/*
 * Draws a unit's characteristic as found over its diagram and sets the blocks of text that go
 * below it. Each block gathers its lines first, asks the document for their total height, and then
 * gives it a closure that draws from the returned top downwards. The closures copy what they use,
 * so they don't depend on the caller's variables. The as-found and before-adjustment blocks share
 * one helper with an optional legend, while the drift block has no legend.
 */
#include "report/as_found_block.h"

#include "plan/as_found_text.h"
#include "plan/drift_text.h"
#include "report/report_pdf.h"
#include "report/unit_pages.h"

namespace tvx::report {

namespace {
// From one baseline to the next.
constexpr double kLine = 9;
constexpr double kDash = 3;
}  // namespace

void drawFoundCharacteristic(Canvas& canvas, const DiagramView& view, const UnitSettings& settings,
                             const core::AsFoundResult& result, Rgb colour) {
  // Leaves before save(), so the save and restore below stay paired.
  if (!result.found) return;
  const PageBox& box = view.box();
  canvas.save();
  canvas.rectangle(box.x, box.y, box.width, box.height);
  // clip() also uses up the rectangle's path, so the box itself is not stroked along with the
  // curve.
  canvas.clip();
  bool first = true;
  for (const plan::CurvePoint& p : plan::foundCharacteristic(settings, *result.found)) {
    const PagePoint at =
        view.atVolts(diagramPoint(static_cast<float>(p.volts), static_cast<float>(p.beta)));
    first ? canvas.moveTo(at.x, at.y) : canvas.lineTo(at.x, at.y);
    first = false;
  }
  // An M4 curve is joined back to its first point; for the other kinds the line ends at the last
  // point.
  if (settings.unitKind == MeasuringUnit::M4) canvas.closePath();
  canvas.colour(colour);
  canvas.lineWidth(0.9);
  const double dash[] = {kDash, kDash};
  canvas.dash(dash);
  canvas.stroke();
  // Takes back the clip, dashes, width and colour, which would otherwise carry over into whatever
  // is drawn next.
  canvas.restore();
}

namespace {

constexpr int kReadingsPerLine = 6;

// The dashed line's sample, then what it shows, and the lines below.
void addLegendAndLines(PagedDocument& doc, bool drawn, Rgb colour, const std::string& legend,
                       const std::vector<std::string>& lines) {
  // The legend counts as one more line: three lines with a legend take 9 * 4 + 4 = 40.
  const double top = doc.place(kLine * static_cast<double>(lines.size() + (drawn ? 1 : 0)) + 4);
  // Copying matters here: `legend` and `lines` are references to the caller's strings, and the
  // copies stay valid whenever the document runs the drawing.
  doc.draw([=](Canvas& c) {
    double y = top + kLine;
    c.font(Face::Sans, 7);
    if (drawn) {
      // Set before save(), so restore() keeps this colour and the legend has to go back to black
      // itself.
      c.colour(colour);
      c.save();
      c.lineWidth(0.9);
      const double dash[] = {kDash, kDash};
      c.dash(dash);
      // Raised from the baseline so that the sample runs beside the letters; it is 18 long, with a
      // gap of 4 before the words.
      c.moveTo(kMargin, y - 2.5);
      c.lineTo(kMargin + 18, y - 2.5);
      c.stroke();
      c.restore();
      c.colour(kBlack);
      c.text(kMargin + 22, y, legend);
      y += kLine;
    }
    c.colour(kBlack);
    for (const std::string& line : lines) {
      c.text(kMargin, y, c.fitted(line, kPageWidth - 2 * kMargin));
      y += kLine;
    }
  });
}

}  // namespace

void addAsFoundBlock(PagedDocument& doc, const UnitSettings& settings,
                     const core::AsFoundResult& result) {
  addLegendAndLines(doc, result.found.has_value(), kAsFound,
                    "the characteristic as found from the readings",
                    plan::asFoundLines(settings, result));
}

void addBeforeAdjustmentBlock(PagedDocument& doc, const core::UnitResult& before,
                              const core::AsFoundResult& found, const std::string& fileName) {
  // `before.unit` must point to a unit, as it is followed without a test.
  const UnitSettings& s = before.unit->checked.settings;
  std::vector<std::string> lines = {"before adjustment (" + fileName + "): unit " +
                                    outcomeText(before.verdict, before.counts) + "; " +
                                    countsText(before.counts)};
  for (const std::string& line : plan::asFoundLines(s, found, "as found before adjustment"))
    lines.push_back(line);
  std::string readings;
  int onLine = 0;
  for (const core::RowResult& r : before.rows) {
    // Rows without a measured value are left out and don't count towards the six on a line.
    if (!r.measured.volts) continue;
    readings += (onLine ? ", " : "") + r.sheet.shown.alpha + " " + r.measured.text + " " +
                std::string(core::verdictWords(r.verdict));
    // A full line is moved out at once, so 14 readings give lines of 6, 6 and 2, the last one
    // added after the loop; 12 leave nothing over and add no empty line.
    if (++onLine == kReadingsPerLine) {
      lines.push_back("readings before adjustment (α V): " + readings);
      readings.clear();
      onLine = 0;
    }
  }
  if (!readings.empty()) lines.push_back("readings before adjustment (α V): " + readings);
  addLegendAndLines(doc, found.found.has_value(), kBeforeAdjustment,
                    "the characteristic as found before adjustment", lines);
}

void addDriftBlock(PagedDocument& doc, const core::PlanUnit& unit, const core::AsFoundResult& now,
                   const std::vector<formats::PreviousVisit>& visits) {
  const std::vector<std::string> lines = plan::driftLines(unit, now, visits);
  const double top = doc.place(kLine * static_cast<double>(lines.size()) + 4);
  doc.draw([=](Canvas& c) {
    double y = top + kLine;
    c.colour(kBlack);
    // A fixed-width face keeps the characters of successive lines under each other.
    c.font(Face::Mono, 7);
    for (const std::string& line : lines) {
      c.text(kMargin, y, c.fitted(line, kPageWidth - 2 * kMargin));
      y += kLine;
    }
  });
}

}  // namespace tvx::report
