/*
 * Lays out the test report as one paged document: the front page, the pages of each unit, the
 * superseded values where there are some, and the signature lines. The functions here reserve
 * height with place() and hand draw() a closure that runs only when render() replays the pages.
 * Texts and positions are therefore fixed during layout and copied into the closures, and each
 * closure sets its own colours and fonts. The order of the calls is the order of the pages.
 */
#include "report/report_pdf.h"

#include "core/history_changes.h"
#include "core/measuring_unit.h"
#include "core/reading_time.h"
#include "formats/results_history.h"
#include "report/paged_document.h"
#include "report/sheet_pdf.h"
#include "report/unit_pages.h"
#include "report/wrapped_text.h"

namespace tvx::report {

namespace {

constexpr double kIdentityFontSize = 10;
constexpr double kIdentityRow = 15;
constexpr double kIdentityValueLeft = kMargin + 110;

// The relay and the test on the front page, each value whole on as many
// lines as it takes.
struct IdentityTable {
  std::vector<std::pair<std::string, std::vector<std::string>>> rows;
  std::size_t lines = 0;
};

// Wraps in the font and size the front page draws the values in; if the two differed, lines could
// run past the margin. `lines` adds up the wrapped lines of all fields, which gives the table's
// height: values of one and three lines make 4, or 60 points.
IdentityTable identityTable(Canvas& canvas,
                            const std::vector<std::pair<std::string, std::string>>& fields) {
  canvas.font(Face::Sans, kIdentityFontSize);
  IdentityTable out;
  for (const auto& [label, value] : fields) {
    out.rows.emplace_back(label,
                          wrappedLines(canvas, value, kPageWidth - kMargin - kIdentityValueLeft));
    out.lines += out.rows.back().second.size();
  }
  return out;
}

// The relay, the test and when its readings were taken.
std::vector<std::pair<std::string, std::string>> identityFields(const core::TestPlan& plan,
                                                                const core::PlanResult& result) {
  const core::RelayIdentity& r = plan.relay;
  std::vector<std::pair<std::string, std::string>> identity = {{"Station", r.station},
                                                               {"Bay", r.bay},
                                                               {"Relay", r.model},
                                                               {"Serial number", r.serial},
                                                               {"Setting group", r.settingGroup}};
  if (r.ctRatio) identity.push_back({"CT ratio", *r.ctRatio});
  if (r.vtRatio) identity.push_back({"VT ratio", *r.vtRatio});
  if (plan.test.dateGiven) identity.push_back({"Planned date", plan.test.date});
  std::vector<std::string> times;
  for (const core::UnitResult& u : result.units)
    for (const core::RowResult& row : u.rows) times.push_back(row.measuredAt);
  // Without a span the field stays and says that no reading has a time.
  const std::optional<core::ReadingSpan> span = core::readingSpan(times);
  identity.push_back({"Measured", span ? core::spanText(*span) : "no reading has a time"});
  identity.push_back({"Tester", plan.test.tester});
  identity.push_back({"Test set", plan.test.testSet});
  return identity;
}

// The report's title, the identity table and the overall verdict below it.
void addTitleAndVerdict(PagedDocument& doc, const IdentityTable& table,
                        const core::PlanResult& result) {
  // One block, so the title, the table and the verdict stay on the same page. Ten table lines
  // reserve 40 + 150 + 70 = 260 points, and the last text below them has its baseline at 229.
  const double top = doc.place(40 + kIdentityRow * static_cast<double>(table.lines) + 70);
  const core::Outcome outcome = result.verdict;
  const std::string verdict = outcomeText(result.verdict, result.counts);
  const std::string counts = "Rows: " + countsText(result.counts);
  int unitsPassed = 0;
  for (const core::UnitResult& u : result.units) unitsPassed += u.verdict == core::Outcome::Pass;
  const std::string units =
      std::to_string(unitsPassed) + " of " + std::to_string(result.units.size()) + " units passed";
  // Captured by value, because the closure runs in render(), when this function's locals are gone.
  doc.draw([=](Canvas& c) {
    c.colour(kBlack);
    c.font(Face::SansBold, 16);
    c.text(kMargin, top + 18, "Distance relay test report");
    double y = top + 44;
    c.font(Face::Sans, kIdentityFontSize);
    for (const auto& [label, lines] : table.rows) {
      c.text(kMargin, y, label);
      // The label shares the first line of its value, and only the value's lines move y: a value
      // of three lines puts the next label 45 points lower.
      for (const std::string& line : lines) {
        c.text(kIdentityValueLeft, y, line);
        y += kIdentityRow;
      }
    }
    y += 18;
    c.font(Face::SansBold, 14);
    c.text(kMargin, y, "Overall verdict:");
    c.colour(outcomeColour(outcome));
    // The verdict starts 130 points right of its caption and is fitted to the 385.28 points left
    // before the right margin.
    c.text(kMargin + 130, y, c.fitted(verdict, kPageWidth - kMargin - (kMargin + 130)));
    c.colour(kBlack);
    c.font(Face::Sans, 10);
    c.text(kMargin, y + 17, c.fitted(units + "; " + counts, kPageWidth - 2 * kMargin));
  });
}

// Each unit's verdict and row counts, a line each under their heading.
void addUnitVerdicts(PagedDocument& doc, const core::PlanResult& result) {
  const double head = doc.place(20) + 14;
  doc.draw([=](Canvas& c) {
    c.colour(kBlack);
    c.font(Face::SansBold, 9);
    c.text(kMargin, head, "Unit");
    c.text(kMargin + 200, head, "Verdict");
    c.text(kMargin + 275, head, "Rows");
    c.line(kMargin, head + 3, kPageWidth - kMargin, head + 3, 0.5);
  });
  for (const core::UnitResult& u : result.units) {
    // place() gives the top of the 14-point row, and the text's baseline lies 11 below it. Each
    // row is a block of its own, so a long list can run on to the next page.
    const double y = doc.place(14) + 11;
    doc.draw([=, unit = u.unit, text = countsText(u.counts), outcome = u.verdict](Canvas& c) {
      c.colour(kBlack);
      c.font(Face::Sans, 9);
      // Fitted to 8 points less than the distance to the verdict column, so that the two texts do
      // not touch.
      c.text(kMargin, y, unitHeadline(c, *unit, 200 - 8));
      c.colour(outcomeColour(outcome));
      c.font(Face::SansBold, 9);
      c.text(kMargin + 200, y, core::outcomeWords(outcome));
      c.colour(kBlack);
      c.font(Face::Sans, 9);
      c.text(kMargin + 275, y, text);
    });
  }
}

void addFrontPage(PagedDocument& doc, const core::TestPlan& plan, const core::PlanResult& result) {
  doc.newPage();
  // The table is wrapped on the measuring canvas before anything is placed, since its line count
  // decides the height of the first block.
  addTitleAndVerdict(doc, identityTable(doc.measure(), identityFields(plan, result)), result);
  addUnitVerdicts(doc, result);
}

// Every value that was replaced or cleared, with its verdict and time, as
// the results' history has them.
void addSupersededValues(PagedDocument& doc, const core::PlanResult& result) {
  const std::vector<core::SupersededRow> rows = core::supersededValues(result);
  // A result without replaced or cleared values gets no section, not even its heading.
  if (rows.empty()) return;
  constexpr double kLine = 11;
  // Asks for the heading and one row together, 41 points, so that the heading does not stand alone
  // at the foot of a page.
  if (doc.room() < 30 + kLine) doc.newPage();
  const double head = doc.place(30) + 18;
  doc.draw([=](Canvas& c) {
    c.colour(kBlack);
    c.font(Face::SansBold, 11);
    c.text(kMargin, head, "Superseded values");
    c.font(Face::Sans, 7.5);
    c.text(kMargin, head + 10,
           "every value replaced or cleared at the bench, from the results' history");
  });
  for (const core::SupersededRow& r : rows) {
    if (doc.room() < kLine) doc.newPage();
    const double y = doc.place(kLine) + kLine - 2.5;
    doc.draw([=, text = core::stepsText(r)](Canvas& c) {
      c.colour(kBlack);
      c.font(Face::Sans, 7.5);
      const std::string where = (r.loop.empty() ? "" : " " + r.loop) +
                                (r.shot.empty() ? "" : " " + r.shot) + "  α " + r.alpha;
      // Loop, shot and angle stay whole, and the unit's name is fitted to what they leave of 150
      // points: if they take 60, the name gets 90. That keeps 10 points free before the steps,
      // which start at 160.
      c.text(kMargin, y, c.fitted(r.unit, 150 - c.textWidth(where)) + where);
      c.text(kMargin + 160, y, c.fitted(text, kPageWidth - 2 * kMargin - 160));
    });
  }
}

void addSignatures(PagedDocument& doc) {
  constexpr double kHeight = 120;
  // Both signature lines stay together, with their baselines 40 and 80 points below the block's
  // top.
  if (doc.room() < kHeight) doc.newPage();
  const double top = doc.place(kHeight);
  doc.draw([=](Canvas& c) {
    c.colour(kBlack);
    double y = top + 40;
    for (const char* who : {"Tested by", "Reviewed by"}) {
      c.font(Face::Sans, 9);
      c.text(kMargin, y, who);
      c.line(kMargin + 70, y + 2, kMargin + 250, y + 2, 0.5);
      c.text(kMargin + 265, y, "Date");
      c.line(kMargin + 295, y + 2, kMargin + 370, y + 2, 0.5);
      c.text(kMargin + 385, y, "Signature");
      c.line(kMargin + 430, y + 2, kPageWidth - kMargin, y + 2, 0.5);
      y += 40;
    }
  });
}

}  // namespace

// Writes all four counts, zeros too, so the text has the same form for a unit as for the whole
// report.
std::string countsText(const core::Counts& c) {
  return std::to_string(c.passed) + " passed, " + std::to_string(c.failed) + " failed, " +
         std::to_string(c.notTested) + " not tested, " + std::to_string(c.notTestable) +
         " not testable";
}

std::string reportPdf(const core::TestPlan& plan, const core::PlanResult& result,
                      const formats::ReportSources& sources) {
  PagedDocument document(documentTitle("Test report", plan));
  addFrontPage(document, plan, result);
  // The units before adjustment are taken by the same index, so both results must list the same
  // units in the same order.
  for (std::size_t i = 0; i < result.units.size(); ++i)
    addUnitPages(document, plan, result.units[i], true, sources.previousVisits,
                 sources.beforeAdjustment ? &sources.beforeAdjustment->units[i] : nullptr,
                 sources.beforeAdjustmentFile ? sources.beforeAdjustmentFile->name : "");
  addSupersededValues(document, result);
  addSignatures(document);
  return document.render(sources);
}

}  // namespace tvx::report
