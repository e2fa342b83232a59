/*
 * Lays out the pages of one unit: headline and identity, diagram with its legend, as-found blocks,
 * settings, then the table loop by loop. Each step reserves height with the document's place call
 * and queues a closure that draws at the position it got, so the order of the calls is the order
 * down the page. The row and section functions ask for the room first, and on a new page repeat
 * the unit's headline. The flag withResults turns the same layout into a blank sheet or a report.
 */
#include "report/unit_pages.h"

#include <cstdio>

#include "core/measuring_unit.h"
#include "core/number_format.h"
#include "core/reading_time.h"
#include "core/value_texts.h"
#include "formats/plan_reading.h"
#include "plan/as_found_text.h"
#include "report/as_found_block.h"
#include "report/heading_lines.h"
#include "report/plan_summary.h"
#include "report/settings_block.h"
#include "report/unit_identity.h"
#include "tables/table_rows.h"

namespace tvx::report {

namespace {

constexpr double kRowHeight = 11;
constexpr double kContinuedHeight = 16;
constexpr double kBasisLine = 8.6;

// Right edges of the table's number columns, the left edge of the verdict
// and the right edge of the reading's time.
struct Columns {
  // The headings, the reading rows and the shot rows all take their positions from here, so they
  // move together. The verdict starts 8 points right of the deviation's right edge, which keeps a
  // right-aligned number clear of the word after it.
  double alpha = kMargin + 30;
  double beta = kMargin + 70;
  double nominal = kMargin + 120;
  double pulledBack = kMargin + 175;
  double range = kMargin + 260;
  double measured = kMargin + 310;
  double deviation = kMargin + 360;
  double verdict = kMargin + 368;
  double readAt = kPageWidth - kMargin;
};

// The pulled-back nominal voltage, printed as the nominal one is.
std::string pulledBackText(const core::RowResult& r) {
  return core::shownMask(r.sheet.row.pulledBackVolts, "###.##");
}

// When the reading was taken: "2027-01-02 09:14", or as the file has it.
std::string readAtText(const core::RowResult& r) {
  const std::optional<core::ReadingTime> at = core::parseReadingTime(r.measuredAt);
  return at ? core::shownTime(*at) : r.measuredAt;
}

std::string deviationText(const core::RowResult& r) {
  // A row without a deviation leaves its cell empty. The sign is printed for positive values too:
  // 1.5 gives "+1.50 %".
  if (!r.deviationPercent) return "";
  char text[32];
  std::snprintf(text, sizeof text, "%+.2f %%", *r.deviationPercent);
  return text;
}

// The verdicts without a colour of their own are named instead of caught by a default, so that a
// compiler can warn when a new one is added.
Rgb verdictColour(core::Verdict v) {
  switch (v) {
    case core::Verdict::Pass:
      return kPass;
    case core::Verdict::Fail:
      return kFail;
    case core::Verdict::NotTested:
    case core::Verdict::NotTestable:
      break;
  }
  return kQuiet;
}

// A failed row is found at a glance in a grey print too: besides its
// colour it is bold, marked and ruled above and below.
constexpr std::string_view kFailMark = "\u2717 ";

// The rules lie on the row's own top and bottom edges, as a row's baseline is 2.5 above its
// bottom. A row placed at 100 has its baseline at 108.5 and its rules at 100 and 111, so two
// failed rows in a row share the rule between them.
void drawFailRules(Canvas& c, double baseline) {
  c.colour(kBlack);
  c.line(kMargin, baseline - kRowHeight + 2.5, kPageWidth - kMargin, baseline - kRowHeight + 2.5,
         0.6);
  c.line(kMargin, baseline + 2.5, kPageWidth - kMargin, baseline + 2.5, 0.6);
}

// At the top of a page the unit's table runs onto: whose rows they are.
void addContinuedHeadline(PagedDocument& doc, const core::PlanUnit& unit) {
  const double y = doc.place(kContinuedHeight) + 10;
  // The closure holds a pointer to the unit, not a copy, so the unit must live until the drawing
  // is done.
  doc.draw([y, unit = &unit](Canvas& c) {
    static constexpr std::string_view kContinued = " (continued)";
    c.colour(kBlack);
    // The font comes before the measuring below: the width of " (continued)" is taken off the
    // headline's room, so that a long unit name is shortened and not this mark.
    c.font(Face::SansBold, 10);
    c.text(kMargin, y,
           unitHeadline(c, *unit, kPageWidth - 2 * kMargin - c.textWidth(kContinued)) +
               std::string(kContinued));
  });
}

void addTableHeader(PagedDocument& doc, const core::PlanUnit& unit, bool withResults) {
  const UnitSettings& s = unit.checked.settings;
  // Never the headings alone at the foot of a page.
  if (doc.room() < 3 * kRowHeight + 6) {
    doc.newPage();
    addContinuedHeadline(doc, unit);
  }
  // The block takes 28 points: the line of explanation, the headings with their baseline at 22,
  // and the rule at 25. The 39 points asked for above are this block and one row of 11.
  const double y = doc.place(2 * kRowHeight + 6) + 2 * kRowHeight;
  // The two flags differ: a ground unit whose angles have another reference has its voltages phase
  // to ground but no β column. The other columns keep their places when β is missing.
  const bool toGround =
      isGroundUnit(s.unitKind) || s.angleReference == AngleReference::PhaseToGround;
  const bool beta = s.angleReference == AngleReference::PhaseToGround;
  doc.draw([=](Canvas& c) {
    const Columns col;
    c.colour(kBlack);
    c.font(Face::Sans, 7.5);
    c.text(kMargin, y - kRowHeight - 2,
           std::string("α = phase angle meter reading") + (beta ? ", β = R-X diagram angle" : "") +
               "; voltages in volts " +
               (toGround ? "phase to ground (φG)" : "phase to phase (φφ)"));
    c.font(Face::SansBold, 7.5);
    c.textRight(col.alpha, y, "α (°)");
    if (beta) c.textRight(col.beta, y, "β (°)");
    c.textRight(col.nominal, y, "nominal (V)");
    c.textRight(col.pulledBack, y, "pulled back");
    c.textRight(col.range, y, "acceptable range");
    c.textRight(col.measured, y, "measured");
    if (withResults) {
      c.textRight(col.deviation, y, "deviation");
      c.text(col.verdict, y, "verdict");
      c.textRight(col.readAt, y, "read at");
    }
    c.line(kMargin, y + 3, kPageWidth - kMargin, y + 3, 0.5);
  });
}

void addRow(PagedDocument& doc, const core::PlanUnit& unit, const core::RowResult& r,
            bool withResults) {
  // The room is asked for before the row is placed, since the headline and the headings have to be
  // placed above it on the new page.
  if (doc.room() < kRowHeight) {
    // Continued: the unit and the headings again at the top of the new page.
    doc.newPage();
    addContinuedHeadline(doc, unit);
    addTableHeader(doc, unit, withResults);
  }
  const double y = doc.place(kRowHeight) + kRowHeight - 2.5;
  doc.draw([=](Canvas& c) {
    const Columns col;
    const core::RowTexts& t = r.sheet.shown;
    const bool failed = r.verdict == core::Verdict::Fail;
    // The rules come first because they set the colour, which the row then sets for itself.
    if (failed) drawFailRules(c, y);
    c.colour(kBlack);
    c.font(failed ? Face::MonoBold : Face::Mono, 8);
    c.textRight(col.alpha, y, t.alpha);
    if (t.beta) c.textRight(col.beta, y, *t.beta);
    c.textRight(col.nominal, y, t.nominal);
    if (r.verdict != core::Verdict::NotTestable) c.textRight(col.pulledBack, y, pulledBackText(r));
    c.textRight(col.range, y, t.low + " - " + t.high);
    if (!withResults) {
      if (r.verdict == core::Verdict::NotTestable) {
        c.colour(kQuiet);
        c.font(Face::Sans, 7.5);
        c.textRight(col.measured, y, "not testable");
      } else {
        c.colour(kQuiet);
        c.line(col.measured - 55, y + 1.5, col.measured, y + 1.5, 0.4);
        if (!r.sheet.required) {
          c.font(Face::Sans, 7.5);
          c.text(col.verdict, y, "not required");
        }
      }
      return;
    }
    c.textRight(col.measured, y, r.measured.text);
    c.textRight(col.deviation, y, deviationText(r));
    c.font(Face::Mono, 7);
    c.textRight(col.readAt, y, readAtText(r));
    // The colour changes only after the numbers are drawn, so the verdict alone is coloured.
    c.colour(verdictColour(r.verdict));
    // A verdict that does not count for the unit is not in bold.
    const bool judged = r.verdict == core::Verdict::Pass || r.verdict == core::Verdict::Fail;
    // A failed row that is not required keeps its rules, its bold numbers and its mark; only the
    // verdict's words lose the bold face.
    c.font(judged && r.sheet.required ? Face::SansBold : Face::Sans, 7.5);
    c.text(col.verdict, y,
           std::string(failed ? kFailMark : "") + core::rowVerdictText(r.sheet, r.verdict));
  });
}

// What the verdicts rest on, above the table; the rule itself where there
// are verdicts.
void addBasisLines(PagedDocument& doc, const UnitSettings& s, bool withResults) {
  // The pull-back is stored as a fraction: 0.05 is printed as 5 percent.
  const std::string current = "Test current " + core::plainNumber(s.testCurrent) +
                              " A; reach pull-back " +
                              core::shownMask(100.0f * s.pullBack, "##.##") + " %";
  // One line takes 12.6 points and two take 21.2, so the height must follow the same flag as the
  // drawing below.
  const double top = doc.place((withResults ? 2 : 1) * kBasisLine + 4);
  doc.draw([=](Canvas& c) {
    c.colour(kBlack);
    c.font(Face::Sans, 7.5);
    c.text(kMargin, top + kBasisLine, current);
    if (withResults) c.text(kMargin, top + 2 * kBasisLine, kVerdictRule);
  });
}

// The test under the relay: with results, who tested with what, when the
// readings were taken and the planned date; on a blank sheet, the plan's.
std::string unitTestLine(const core::TestIdentity& test, const core::UnitResult* results) {
  // A null pointer stands for the blank sheet, which has no readings to date the test by.
  if (results == nullptr)
    return "Test of " + test.date + " by " + test.tester + " with " + test.testSet;
  // The times of all the unit's rows go in, whatever their loop, test or verdict. When no span
  // comes back, the line says that no reading has a time.
  std::vector<std::string> times;
  for (const core::RowResult& r : results->rows) times.push_back(r.measuredAt);
  const std::optional<core::ReadingSpan> span = core::readingSpan(times);
  std::string line = "Tested by " + test.tester + " with " + test.testSet + "; " +
                     (span ? "measured " + core::spanText(*span) : "no reading has a time");
  // The date is called planned only when dateGiven is set, while the blank sheet above prints it
  // in either case.
  if (test.dateGiven) line += "; planned for " + test.date;
  return line;
}

}  // namespace

Rgb outcomeColour(core::Outcome outcome) {
  switch (outcome) {
    case core::Outcome::Pass:
      return kPass;
    case core::Outcome::Fail:
      return kFail;
    case core::Outcome::Incomplete:
      break;
  }
  return kIncomplete;
}

// Only an incomplete outcome carries the counts, in brackets after its words.
std::string outcomeText(core::Outcome outcome, const core::Counts& counts) {
  std::string text(core::outcomeWords(outcome));
  if (outcome == core::Outcome::Incomplete) text += " (" + core::requiredText(counts) + ")";
  return text;
}

namespace {

// What a shot row's measured column says: the answer, or why there is none.
std::string answerText(const core::RowResult& r) {
  // The unit is added only to a text that is there, so a missing time leaves the cell empty and
  // not a lone "s".
  if (r.sheet.test == core::RowTest::Timing)
    return r.measured.text.empty() ? "" : r.measured.text + " s";
  // This asks whether there is an answer at all, and the next line what it was: no answer leaves
  // the cell empty, while false is printed as "did not operate".
  if (!r.measured.operated) return "";
  return *r.measured.operated ? "operated" : "did not operate";
}

// A check shot or the timing shot: the angle, what is asked (or why it is
// not possible), the answer and the verdict.
void addShotRow(PagedDocument& doc, const core::PlanUnit& unit, const core::RowResult& r,
                bool withResults) {
  // Unlike a reading row, a shot row repeats only the headline on a new page and not the column
  // headings.
  if (doc.room() < kRowHeight) {
    doc.newPage();
    addContinuedHeadline(doc, unit);
  }
  const double y = doc.place(kRowHeight) + kRowHeight - 2.5;
  const core::SheetRow& sheet = r.sheet;
  std::string asked;
  if (sheet.test == core::RowTest::Shot) {
    asked = std::string(core::shotName(sheet.shot.kind)) + ": " +
            std::string(core::shotWords(sheet.shot.kind)) + " " + sheet.shot.volts + " V";
  } else {
    asked = "trip at " + sheet.shot.volts + " V within " + core::secondsText(sheet.band.lowMicros) +
            " - " + core::secondsText(sheet.band.highMicros) + " s";
  }
  // The reason why a shot is not possible replaces the question. The same field, when not empty,
  // also greys the text and leaves out the line to write on.
  if (!sheet.shot.notPossible.empty()) asked = sheet.shot.notPossible;
  doc.draw([=](Canvas& c) {
    const Columns col;
    c.colour(kBlack);
    c.font(Face::Mono, 8);
    c.textRight(col.alpha, y, sheet.shown.alpha);
    if (sheet.shown.beta) c.textRight(col.beta, y, *sheet.shown.beta);
    c.font(Face::Sans, 7.5);
    if (!sheet.shot.notPossible.empty()) c.colour(kQuiet);
    // The text begins at the margin + 78 and is fitted into 310 - 70 - 70 = 170 points, so it ends
    // by the margin + 248, short of the writing line that begins at the margin + 255.
    c.text(col.beta + 8, y, c.fitted(asked, col.measured - col.beta - 70));
    if (!withResults) {
      if (sheet.shot.notPossible.empty()) {
        c.colour(kQuiet);
        c.line(col.measured - 55, y + 1.5, col.measured, y + 1.5, 0.4);
      }
      return;
    }
    c.colour(kBlack);
    c.font(Face::Mono, 8);
    c.textRight(col.measured, y, answerText(r));
    c.colour(verdictColour(r.verdict));
    // Here the bold face follows the verdict alone, whether or not the row is required.
    const bool judged = r.verdict == core::Verdict::Pass || r.verdict == core::Verdict::Fail;
    c.font(judged ? Face::SansBold : Face::Sans, 7.5);
    c.text(col.verdict, y, core::verdictWords(r.verdict));
  });
}

// A line of its own above a part of the unit's table: "Loop A-B", "Check
// shots, margin 3 %", "Zone time: timer 0.300 s, 2 % + 10 ms".
void addSectionLine(PagedDocument& doc, const core::PlanUnit& unit, const std::string& text,
                    bool bold) {
  // Of the 33 points asked for, the line takes 15, which leaves enough for a shot row of 11
  // beneath it.
  if (doc.room() < 3 * kRowHeight) {
    doc.newPage();
    addContinuedHeadline(doc, unit);
  }
  const double y = doc.place(kRowHeight + 4) + kRowHeight;
  doc.draw([=](Canvas& c) {
    c.colour(kBlack);
    c.font(bold ? Face::SansBold : Face::Sans, bold ? 9 : 7.5);
    c.text(kMargin, y, text);
  });
}

// The unit's rows loop by loop: the readings under the table's headings,
// then the check shots, then the timing shot.
void addUnitRows(PagedDocument& doc, const core::UnitResult& unit, bool withResults) {
  const core::PlanUnit& p = *unit.unit;
  std::vector<std::string> loops = p.loops;
  // A unit without loops is given one with an empty name, so that the loop below runs once, takes
  // the rows whose loop is empty, and prints no loop heading.
  if (loops.empty()) loops.emplace_back();
  for (const std::string& loop : loops) {
    if (!loop.empty()) addSectionLine(doc, p, "Loop " + loop, true);
    addTableHeader(doc, p, withResults);
    bool shotsHeaded = false;
    for (const core::RowResult& r : unit.rows) {
      // Each pass goes through all the rows and takes those of its loop. Nothing is sorted here:
      // that readings precede check shots and the timing shot rests on the order of unit.rows.
      if (r.sheet.loop != loop) continue;
      switch (r.sheet.test) {
        case core::RowTest::Reading:
          addRow(doc, p, r, withResults);
          break;
        case core::RowTest::Shot:
          // The heading is printed before the first check shot of each loop. A unit with such a
          // row must have its checkMargin set, as it is read without a test.
          if (!shotsHeaded)
            addSectionLine(doc, p,
                           "Check shots, margin " + core::trimmedDecimals(*p.checkMargin, 2) +
                               " % outside the printed range",
                           false);
          shotsHeaded = true;
          addShotRow(doc, p, r, withResults);
          break;
        case core::RowTest::Timing:
          // A timing row needs p.timing to be set. Its heading is printed for each such row, with
          // no flag as the check shots have.
          addSectionLine(doc, p,
                         "Zone time: timer " + core::secondsText(p.timing->timerMicros) +
                             " s, tolerance " + p.timing->toleranceText + ", fault at " +
                             core::trimmedDecimals(p.timing->fraction, 3) + " of the reach",
                         false);
          addShotRow(doc, p, r, withResults);
          break;
      }
    }
    // The as-found lines of a single loop follow its rows. A unit without named loops gets none
    // here; addUnitPages works out the result over the whole unit.
    if (withResults && !loop.empty()) {
      const UnitSettings& s = p.checked.settings;
      for (const std::string& line : plan::asFoundLines(
               s, plan::findAsFound(s, plan::readingsOf(unit, loop)), "as found on " + loop))
        addSectionLine(doc, p, line, false);
    }
  }
}

}  // namespace

namespace {
// The headline's baseline below the top of the page's first block, and the
// identity's first baseline below that.
constexpr double kHeadlineHeight = 21;
constexpr double kHeadlineBaseline = 10;
// Below the last line of the identity, before the diagram.
constexpr double kBelowIdentity = 7;

// identityLines must be at least 1, because the subtraction is unsigned. The first line's baseline
// is already within kHeadlineHeight, so two lines give 21 + 10 + 7 = 38 points.
double headBlockHeight(std::size_t identityLines) {
  return kHeadlineHeight + kIdentityLine * static_cast<double>(identityLines - 1) + kBelowIdentity;
}

constexpr double kDiagramHeight = 300;
// The box is 400 by 300, the 4 : 3 that DiagramView requires; a change to one side needs the same
// change to the other.
PageBox diagramBoxAt(double top) { return {kMargin + 57.64, top, 400, kDiagramHeight}; }

std::string typeSuffix(const core::PlanUnit& unit) {
  return "  (" + std::string(core::menuName(unit.checked.settings.unitKind)) + ")";
}
}  // namespace

std::string unitHeadline(const core::PlanUnit& unit) { return unit.name + typeSuffix(unit); }

// Only the unit's name is shortened, and the type in brackets stays whole. The canvas must already
// have the headline's font, since both widths are measured in it.
std::string unitHeadline(Canvas& canvas, const core::PlanUnit& unit, double width) {
  const std::string suffix = typeSuffix(unit);
  return canvas.fitted(unit.name, width - canvas.textWidth(suffix)) + suffix;
}

// Both ratios must be there and readable, or there is no primary scale at all. CT 1200/5 is 240
// and VT 138000/115 is 1200, which gives 1200 / 240 = 5 primary ohms for each secondary ohm.
std::optional<PrimaryScale> primaryScale(const core::RelayIdentity& relay) {
  if (!relay.ctRatio || !relay.vtRatio) return std::nullopt;
  const std::optional<double> ct = formats::parseRatio(*relay.ctRatio);
  const std::optional<double> vt = formats::parseRatio(*relay.vtRatio);
  if (!ct || !vt) return std::nullopt;
  return PrimaryScale{*vt / *ct, "CT " + *relay.ctRatio + ", VT " + *relay.vtRatio};
}

// Works out where addUnitPages puts the diagram without placing anything, so the two must be
// changed together. The results matter because they change the test line, and with it the number
// of wrapped lines above the box.
PageBox unitDiagramBox(PagedDocument& document, const core::TestPlan& plan,
                       const core::UnitResult* results) {
  return diagramBoxAt(
      document.bodyTop() +
      headBlockHeight(
          identityLines(document.measure(), plan, unitTestLine(plan.test, results)).size()));
}

void addUnitPages(PagedDocument& doc, const core::TestPlan& plan, const core::UnitResult& unit,
                  bool withResults, const std::vector<formats::PreviousVisit>& previous,
                  const core::UnitResult* beforeAdjustment,
                  const std::string& beforeAdjustmentFile) {
  const core::PlanUnit& p = *unit.unit;
  const UnitSettings& s = p.checked.settings;
  // The new page comes first, so that the head block starts at the top of the body, where
  // unitDiagramBox expects it.
  doc.newPage();
  const std::vector<std::string> identity =
      identityLines(doc.measure(), plan, unitTestLine(plan.test, withResults ? &unit : nullptr));
  const double top = doc.place(headBlockHeight(identity.size()));
  const std::string verdict = withResults ? outcomeText(unit.verdict, unit.counts) : std::string();
  // The closure copies the texts and the outcome but points to the plan's unit, which must outlive
  // the drawing. An empty verdict marks the blank sheet.
  doc.draw([=, outcome = unit.verdict, unit = &p](Canvas& c) {
    c.font(Face::SansBold, 12);
    const std::string verdictText = verdict.empty() ? "" : "unit " + verdict;
    // Measured after the font is set, with 12 points for a gap. This width is taken from the
    // headline's, so a long name is shortened before it can run into the verdict at the right
    // edge.
    const double verdictRoom = verdict.empty() ? 0 : c.textWidth(verdictText) + 12;
    c.colour(kBlack);
    c.text(kMargin, top + kHeadlineBaseline,
           unitHeadline(c, *unit, kPageWidth - 2 * kMargin - verdictRoom));
    if (!verdict.empty()) {
      c.colour(outcomeColour(outcome));
      c.textRight(kPageWidth - kMargin, top + kHeadlineBaseline, verdictText);
    }
    drawIdentity(c, top + kHeadlineHeight, identity);
  });

  const TestTable table{buildTableRows(s)};
  const PlotPlan geometry = planCharacteristic(s, table);
  const std::vector<MeasuredMark> marks = measuredMarks(s, unit.rows);
  // The legend's line for marks beyond the scale, when there are any (which
  // does not depend on where the box lies).
  const std::optional<PrimaryScale> primary = primaryScale(plan.relay);
  // The legend's height must be known before the diagram is placed, and the box only after. A
  // trial view with its top at 0 breaks the circle.
  const DiagramView anywhere(geometry, s, diagramBoxAt(0), primary);
  const bool beyondScale = anyBeyondScale(anywhere, marks);
  const PageBox box = diagramBoxAt(doc.place(kDiagramHeight + legendHeight(beyondScale)));
  const core::AsFoundResult asFound =
      withResults ? plan::findAsFound(s, plan::readingsOf(unit)) : core::AsFoundResult{};
  const core::AsFoundResult before = beforeAdjustment
                                         ? plan::findAsFound(s, plan::readingsOf(*beforeAdjustment))
                                         : core::AsFoundResult{};
  // The view is built again here with the final box. The characteristic found before the
  // adjustment is drawn first, so the one found now lies over it.
  doc.draw([geometry, s, table, marks, box, primary, asFound, before](Canvas& c) {
    const DiagramView view(geometry, s, box, primary);
    drawRxDiagram(c, view, geometry, s, table, marks);
    drawFoundCharacteristic(c, view, s, before, kBeforeAdjustment);
    drawFoundCharacteristic(c, view, s, asFound);
  });
  // These blocks appear only with results, and two of them only when there is something to
  // compare: an earlier result of this test, or previous visits. Both also use the results worked
  // out for the diagram.
  if (withResults && beforeAdjustment)
    addBeforeAdjustmentBlock(doc, *beforeAdjustment, before, beforeAdjustmentFile);
  if (withResults) addAsFoundBlock(doc, s, asFound);
  if (withResults && !previous.empty()) addDriftBlock(doc, p, asFound, previous);

  addSettingsBlock(doc, plan, p);

  addBasisLines(doc, s, withResults);
  addUnitRows(doc, unit, withResults);
}

}  // namespace tvx::report
