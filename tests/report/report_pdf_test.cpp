/*
 * Writes reports and blank test sheets as real PDF files and reads them back with poppler's
 * command-line tools: as text, as words with their boxes, and as rendered pixels. Results start
 * blank from a plan, have values entered row by row and are then recounted, since entering changes
 * a row but not the counts and verdicts above it. For checks on the diagram a test rebuilds the
 * page's layout and view from the same plan and title, and so learns where on the page a voltage
 * must appear. The tests therefore need pdftotext, pdfinfo and pdftoppm on the path.
 */
#include "report/report_pdf.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <sstream>

#include "core/measuring_unit.h"
#include "core/plot_plan.h"
#include "formats/plan_reading.h"
#include "formats/results_refusals.h"
#include "plan/plan_text.h"
#include "report/as_found_block.h"
#include "report/sheet_pdf.h"
#include "report/unit_pages.h"
#include "support/command_output.h"
#include "support/temp_dir.h"
#include "tables/table_rows.h"

namespace tvx::report {
namespace {

using testing::TempDir;

std::string run(const std::string& command) { return testing::commandOutput(command); }

// The plan's digest is 64 times 'a' and the results file's 64 times 'b', so a search of the page
// tells which of the two was printed. A test that makes a sheet resets the results, which a sheet
// has none of.
formats::ReportSources sources() {
  formats::ReportSources s;
  s.version = TVX_VERSION;
  s.plan = {"plans/lakeport-4.toml", std::string(64, 'a')};
  s.results = formats::SourceFile{"results/lakeport-4.csv", std::string(64, 'b')};
  return s;
}

// Matches the angle as printed, sign and decimal included, so "+30.0" is found and "30" is not.
// The reference is to the row inside the unit, and writing through it changes the result.
core::RowResult& rowAt(core::UnitResult& unit, const std::string& alpha) {
  for (core::RowResult& r : unit.rows)
    if (r.sheet.shown.alpha == alpha) return r;
  // An angle the table does not have ends the test here with its name, instead of handing back a
  // row that does not exist.
  throw std::runtime_error("no row " + alpha);
}

// Checks the text as a typed reading and puts the newly judged row in place of the old one. The
// unit's counts and verdict stay as they were until core::recount. The angle may be a reference
// into the very row being replaced, as in the loops below, so it must not be read after the
// assignment.
void enter(core::UnitResult& unit, const std::string& alpha, const std::string& volts) {
  core::RowResult& r = rowAt(unit, alpha);
  r = core::assessRow(
      r.sheet, core::checkMeasured(volts, {}, unit.unit->checked.settings.unitKind, r.sheet));
}

// The worked M1 example and a ground unit, with a few rows measured.
struct Fixture {
  // The plan stands before the result because members are initialised in this order and
  // blankResults reads the plan.
  core::TestPlan plan = formats::readPlan(testing::kPlanHead + testing::kM1Unit + testing::kM1GUnit,
                                          "plan.toml", "2026-12-24");
  core::PlanResult result = core::blankResults(plan);

  // Gives M1 two passes (+30.0 and +0.0) and two fails (+45.0 and +120.0), and the ground unit one
  // pass. Several tests below count on these numbers: 5 judged rows in all, 4 of them on the first
  // unit's page.
  Fixture() {
    core::UnitResult& m1 = result.units[0];
    enter(m1, "+30.0", rowAt(m1, "+30.0").sheet.shown.nominal);  // on the characteristic
    enter(m1, "+45.0", "40.00");
    enter(m1, "+120.0", std::to_string(rowAt(m1, "+120.0").sheet.row.highVolts + 2));  // outside
    enter(m1, "+0.0", "12.22");
    core::UnitResult& g = result.units[1];
    // A reading equal to the printed high limit still passes, so the ground unit has no fail and
    // stays incomplete.
    enter(g, g.rows[4].sheet.shown.alpha, g.rows[4].sheet.shown.high);
    core::recount(result);
  }
};

TEST(ReportPdf, ItsTextHoldsTheIdentityEveryRowsValueAndVerdictAndTheSummary) {
  const Fixture f;
  TempDir dir;
  testing::writeFile(dir / "report.pdf", reportPdf(f.plan, f.result, sources()));
  // The -layout option keeps what stands side by side on the page on one line of text, which the
  // searches by line below depend on. The / that joins folder and name binds tighter than the +,
  // so the path is made first and then put between the quotes.
  const std::string text = run("pdftotext -layout '" + dir / "report.pdf" + "' -");
  for (const char* expected :
       {"Lakeport 138 kV", "Line 4 to Harbor Way", "TVX-0425-1187", "Setting group", "R. Okafor",
        "three-phase test set, serial 4471", "2026-12-23", "1200/5", "138000/115",
        "Overall verdict: FAIL", "Tested by", "Reviewed by", "plans/lakeport-4.toml",
        "results/lakeport-4.csv"}) {
    EXPECT_NE(text.find(expected), std::string::npos) << expected;
  }
  // The summary and the front page's line per unit.
  auto counts = [](const core::Counts& c) {
    return std::to_string(c.passed) + " passed, " + std::to_string(c.failed) + " failed, " +
           std::to_string(c.notTested) + " not tested, " + std::to_string(c.notTestable) +
           " not testable";
  };
  EXPECT_EQ(f.result.counts.passed + f.result.counts.failed, 5);
  EXPECT_NE(text.find("Rows: " + counts(f.result.counts)), std::string::npos);
  for (const core::UnitResult& u : f.result.units) {
    // The first place in the text with the unit's name and type together is its line on the front
    // page, as that page comes first. The checks then stay within that line, so that words further
    // down cannot satisfy them.
    const std::size_t line = text.find(
        u.unit->name + " (" + std::string(core::menuName(u.unit->checked.settings.unitKind)) + ")");
    ASSERT_NE(line, std::string::npos) << u.unit->name;
    const std::string rest = text.substr(line, text.find('\n', line) - line);
    EXPECT_NE(rest.find(core::outcomeWords(u.verdict)), std::string::npos) << rest;
    EXPECT_NE(rest.find(counts(u.counts)), std::string::npos) << rest;
  }

  // Every row on a line of its own: alpha, the printed range, the measured
  // value and the verdict in words.
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  for (const core::UnitResult& u : f.result.units) {
    for (const core::RowResult& r : u.rows) {
      const core::RowTexts& t = r.sheet.shown;
      const std::string range = t.low + " - " + t.high;
      bool found = false;
      for (const std::string& line : lines) {
        // The blank after the angle makes it match as a whole number. Each search starts where the
        // one before it ended, which demands the order angle, range, measured value, verdict. A
        // search that starts from npos finds nothing, so a miss carries through to the end.
        const std::size_t a = line.find(t.alpha + " ");
        const std::size_t at = line.find(range, a);
        if (a == std::string::npos || at == std::string::npos) continue;
        // For a row without a reading the text to find is empty; an empty text is found right
        // where the search starts, and the verdict is then looked for directly after the range.
        const std::size_t m = line.find(r.measured.text, at + range.size());
        const std::size_t v = line.find(std::string(core::verdictWords(r.verdict)), m);
        found = m != std::string::npos && v != std::string::npos;
        // Both units may have a row at the same angle, so a line that fits only in part does not
        // end the search; the next lines are tried until one has everything.
        if (found) break;
      }
      EXPECT_TRUE(found) << u.unit->name << " " << t.alpha << " " << r.measured.text;
    }
  }
  // Every page says which of how many it is.
  const std::string pages = run("pdfinfo '" + dir / "report.pdf" + "' | grep Pages");
  // pdfinfo pads its line with blanks before the number, so the number starts after the last one;
  // stoi stops at the line's end.
  const int count = std::stoi(pages.substr(pages.find_last_of(' ') + 1));
  // The front page and at least one page for each of the two units.
  EXPECT_GE(count, 3);
  for (int n = 1; n <= count; ++n) {
    const std::string page = run("pdftotext -f " + std::to_string(n) + " -l " + std::to_string(n) +
                                 " -layout '" + dir / "report.pdf" + "' -");
    EXPECT_NE(page.find("page " + std::to_string(n) + " of " + std::to_string(count)),
              std::string::npos);
    EXPECT_NE(page.find("tvxtest " TVX_VERSION), std::string::npos);
    EXPECT_NE(page.find("SHA-256 " + std::string(64, 'a')), std::string::npos);
    EXPECT_NE(page.find("SHA-256 " + std::string(64, 'b')), std::string::npos);
  }
}

TEST(ReportPdf, AFileNameThatIsNoUtf8IsShownWithQuestionMarks) {
  const Fixture f;
  formats::ReportSources from = sources();
  // 0xE9 opens a three-byte character in UTF-8, but 0xFF can never continue one, so neither byte
  // forms a character and each gets a question mark of its own.
  from.plan.name = "plans/lakeport-\xE9\xFF.toml";
  TempDir dir;
  testing::writeFile(dir / "report.pdf", reportPdf(f.plan, f.result, from));
  const std::string text = run("pdftotext -layout '" + dir / "report.pdf" + "' -");
  EXPECT_NE(text.find("plans/lakeport-??.toml"), std::string::npos);
}

// A page rendered by poppler, its pixels as RGB.
struct Raster {
  int width = 0, height = 0;
  std::string pixels;
  // Turns a point on the page into the nearest pixel and reads its three bytes as colours from 0
  // to 1. With 2 pixels to the point, (100, 50) is pixel (200, 100); in a page 1224 pixels wide
  // its bytes begin at (100 * 1224 + 200) * 3 = 367800. The point has to lie on the page, as the
  // index is not checked.
  Rgb at(PagePoint p, double pixelsPerPoint) const {
    const int x = static_cast<int>(std::lround(p.x * pixelsPerPoint));
    const int y = static_cast<int>(std::lround(p.y * pixelsPerPoint));
    const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 3;
    // A plain char may be signed, and a bright byte such as 255 would then read as -1; the cast
    // keeps it in 0 to 255.
    return {static_cast<unsigned char>(pixels[i]) / 255.0,
            static_cast<unsigned char>(pixels[i + 1]) / 255.0,
            static_cast<unsigned char>(pixels[i + 2]) / 255.0};
  }
};

// One page as poppler renders it, in colour or in grey: its size and its
// pixels, three bytes each in colour, one in grey.
template <typename Page>
Page renderedPage(const std::string& pdf, int page, int dpi, bool grey) {
  // Asks pdftoppm for one page and takes the image from its standard output, so no image file is
  // left to clean away. The page type decides how the bytes are read later; this function needs
  // just its width, height and pixels.
  const std::string pnm =
      run(std::string("pdftoppm ") + (grey ? "-gray " : "") + "-r " + std::to_string(dpi) + " -f " +
          std::to_string(page) + " -l " + std::to_string(page) + " '" + pdf + "'");
  Page out;
  std::istringstream in(pnm);
  std::string magic;
  int depth = 0;
  in >> magic >> out.width >> out.height >> depth;
  // Exactly one blank byte ends the header. It is taken with get and not with >>, which would go
  // on skipping and swallow first pixels whose bytes happen to equal a blank or a line feed.
  in.get();
  out.pixels = pnm.substr(static_cast<std::size_t>(in.tellg()));
  EXPECT_EQ(magic, grey ? "P5" : "P6");
  // Catches a page cut short or a header read wrongly before any pixel is looked up by its index.
  EXPECT_EQ(out.pixels.size(), static_cast<std::size_t>(out.width) * out.height * (grey ? 1 : 3));
  return out;
}

Raster renderPage(const std::string& pdf, int page, int dpi) {
  return renderedPage<Raster>(pdf, page, dpi, false);
}

// Compares channel by channel with a little room for rounding and smoothed edges: of 255 levels a
// difference of 20 (0.078) still matches, 21 (0.082) does not.
bool near(Rgb a, Rgb b) {
  return std::abs(a.r - b.r) < 0.08 && std::abs(a.g - b.g) < 0.08 && std::abs(a.b - b.b) < 0.08;
}

std::string show(Rgb c) {
  return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
}

TEST(ReportPdf, TheDiagramShowsTheBandAndTheMeasuredPointsWhereTheGeometryPutsThem) {
  const Fixture f;
  TempDir dir;
  testing::writeFile(dir / "report.pdf", reportPdf(f.plan, f.result, sources()));
  constexpr int kDpi = 144;
  // A PDF point is 1/72 inch, so 144 dots per inch give 2 pixels to the point.
  const double scale = kDpi / 72.0;
  const Raster page = renderPage(dir / "report.pdf", 2, kDpi);  // the first unit's page
  ASSERT_GT(page.width, 0);

  const core::UnitResult& m1 = f.result.units[0];
  const UnitSettings& s = m1.unit->checked.settings;
  const TestTable table{buildTableRows(s)};
  // The heading's height depends on the title, and the diagram's box lies below the heading. The
  // title here must therefore be the one the report prints, or the points looked up would miss the
  // drawing.
  PagedDocument layout(documentTitle("Test report", f.plan));
  const DiagramView view(planCharacteristic(s, table), s, unitDiagramBox(layout, f.plan));
  // Goes from a row and a voltage to a point on the page: the row's own angle is first turned into
  // the diagram's angle by the unit's settings, then the view places the voltage along that ray.
  auto where = [&](const core::RowResult& r, double volts) {
    return view.atVolts(diagramPoint(static_cast<float>(volts), diagramAngle(s, r.sheet.row)));
  };

  int judged = 0;
  for (const core::RowResult& r : m1.rows) {
    // Rows without a reading have no mark to look for.
    if (!r.measured.volts) continue;
    SCOPED_TRACE(r.sheet.shown.alpha);
    const Rgb expected = r.verdict == core::Verdict::Pass ? kPass : kFail;
    const Rgb seen = page.at(where(r, *r.measured.volts), scale);
    EXPECT_TRUE(near(seen, expected)) << show(seen);
    ++judged;
  }
  // Without this count the loop would also succeed if no row had a voltage.
  EXPECT_EQ(judged, 4);

  // Inside the band, between the low curve and the characteristic, on the
  // rays of untested rows; and inside the characteristic, clear of the band.
  // (Not on the rays of the X axis and of the axis line.)
  for (const char* alpha : {"+60.0", "+105.0", "+135.0"}) {
    SCOPED_TRACE(alpha);
    // The cast is there because rowAt takes a unit it may change; the row is just read here, and
    // the fixture stays as it is.
    const core::RowResult& r = rowAt(const_cast<core::UnitResult&>(m1), alpha);
    // Worked at +75.0, where the table prints 47.22 - 52.19: the middle is about 49.7, and 0.965
    // times that is about 47.97, above the low limit and below the characteristic. The factors 0.8
    // and 1.15 further down land well off the band on either side.
    const double inBand = 0.965 * r.sheet.row.pulledBackVolts;
    const Rgb band = page.at(where(r, inBand), scale);
    EXPECT_TRUE(near(band, kBand)) << show(band);
    const Rgb inside = page.at(where(r, 0.8 * r.sheet.row.lowVolts), scale);
    EXPECT_FALSE(near(inside, kBand)) << show(inside);
    const Rgb outside = page.at(where(r, 1.15 * r.sheet.row.highVolts), scale);
    EXPECT_FALSE(near(outside, kBand)) << show(outside);
  }
}

// The M1 unit read 6 % long on every row: the fit says so under the
// diagram, and its characteristic is drawn dashed 6 % outside the set one.
TEST(ReportPdf, TheCharacteristicAsFoundIsDashedWhereTheFitPutsIt) {
  const core::TestPlan plan =
      formats::readPlan(testing::kPlanHead + testing::kM1Unit, "plan.toml", "2026-12-24");
  core::PlanResult result = core::blankResults(plan);
  core::UnitResult& m1 = result.units[0];
  for (core::RowResult& r : m1.rows) {
    // A row that cannot be tested takes no reading, so the fit rests on the testable ones.
    if (r.verdict == core::Verdict::NotTestable) continue;
    char volts[16];
    // Two decimals, as a reading is written down. The rounding leaves small differences between
    // the rows, at most 0.005 V each, so the residual checked below is near zero and not demanded
    // to be exactly zero.
    std::snprintf(volts, sizeof volts, "%.2f", 1.06 * r.sheet.row.pulledBackVolts);
    enter(m1, r.sheet.shown.alpha, volts);
  }
  core::recount(result);
  TempDir dir;
  testing::writeFile(dir / "report.pdf", reportPdf(plan, result, sources()));
  const std::string text = run("pdftotext -f 2 -l 2 -layout '" + dir / "report.pdf" + "' -");
  // The reach is set at 5 Ω: 6 % more is 5.30 Ω, which is +0.30 Ω. Since the same factor is
  // applied at every angle, the circle grows without turning, and the angle's change is +0.0°.
  EXPECT_NE(text.find("as found: reach 5.30 Ω ± 0.00 (+6.0 %, +0.30 Ω), ΘZ1 75.0° ± 0.0 (+0.0°)"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("RMS residual 0.0"), std::string::npos);

  constexpr int kDpi = 144;
  const double scale = kDpi / 72.0;
  const Raster page = renderPage(dir / "report.pdf", 2, kDpi);
  const UnitSettings& s = m1.unit->checked.settings;
  const TestTable table{buildTableRows(s)};
  PagedDocument layout(documentTitle("Test report", plan));
  const DiagramView view(planCharacteristic(s, table), s, unitDiagramBox(layout, plan));
  // The nominal voltage of the set characteristic at a diagram angle.
  auto setVolts = [&](double beta) { return std::cos((beta - 75) / 57.2958) * 50; };
  auto at = [&](double volts, double beta) {
    return page.at(view.atVolts(diagramPoint(static_cast<float>(volts), static_cast<float>(beta))),
                   scale);
  };
  // Two angles on each side of the 75° line, the nearest 20° away from it, so that both halves of
  // the circle are looked at.
  for (const double beta : {30.0, 55.0, 100.0, 125.0}) {
    SCOPED_TRACE(beta);
    // Dashed: within a few degrees along the curve, a dash and a gap.
    bool dash = false, gap = false;
    // Samples 33 points, a quarter of a degree apart, because a single point may fall on a dash or
    // between two. A solid line would never set gap, and a missing one would never set dash.
    for (double b = beta - 4; b <= beta + 4; b += 0.25) {
      const bool blue = near(at(1.06 * setVolts(b), b), kAsFound);
      dash = dash || blue;
      gap = gap || !blue;
    }
    EXPECT_TRUE(dash);
    EXPECT_TRUE(gap);
    // Not on the set characteristic, nor beyond the found one.
    for (double b = beta - 4; b <= beta + 4; b += 0.25) {
      // The same stretch of the curve is searched at the set voltage and at 1.12 times it, so a
      // dashed curve drawn at the wrong size is noticed on either side of 1.06.
      EXPECT_FALSE(near(at(setVolts(b), b), kAsFound)) << b;
      EXPECT_FALSE(near(at(1.12 * setVolts(b), b), kAsFound)) << b;
    }
  }
}

// Read 6 % long before adjusting, and on the pulled-back voltages after:
// both characteristics found are drawn dashed, each in its colour.
TEST(ReportPdf, TheCharacteristicsFoundBeforeAndAfterAdjustingAreBothDrawn) {
  const core::TestPlan plan =
      formats::readPlan(testing::kPlanHead + testing::kM1Unit, "plan.toml", "2026-12-24");
  // Builds a complete result in which each testable row reads the given factor times its
  // pulled-back voltage. Both results made from it belong to the same plan, which has to outlive
  // them.
  auto readAt = [&](double factor) {
    core::PlanResult result = core::blankResults(plan);
    for (core::RowResult& r : result.units[0].rows) {
      if (r.verdict == core::Verdict::NotTestable) continue;
      char volts[16];
      std::snprintf(volts, sizeof volts, "%.2f", factor * r.sheet.row.pulledBackVolts);
      enter(result.units[0], r.sheet.shown.alpha, volts);
    }
    core::recount(result);
    return result;
  };
  const core::PlanResult after = readAt(1.0);
  formats::ReportSources from = sources();
  // The report's main result is the one after adjusting; the earlier result travels with the
  // sources, together with the name and digest of its file.
  from.beforeAdjustment = readAt(1.06);
  from.beforeAdjustmentFile = formats::SourceFile{"before.csv", std::string(64, 'c')};
  TempDir dir;
  testing::writeFile(dir / "report.pdf", reportPdf(plan, after, from));
  constexpr int kDpi = 144;
  const Raster page = renderPage(dir / "report.pdf", 2, kDpi);
  const UnitSettings& s = after.units[0].unit->checked.settings;
  PagedDocument layout(documentTitle("Test report", plan));
  const DiagramView view(planCharacteristic(s, TestTable{buildTableRows(s)}), s,
                         unitDiagramBox(layout, plan));
  // A circle through the origin with its diameter of 50 V along 75°; 57.2958 is the number of
  // degrees in a radian. At 75° this gives 50 V, at 30° it gives cos 45° * 50 = 35.36 V.
  auto setVolts = [&](double beta) { return std::cos((beta - 75) / 57.2958) * 50; };
  // Somewhere within a few degrees along the curve at `factor` times the
  // set one, a dash of `colour`.
  auto dashed = [&](double factor, double beta, Rgb colour) {
    // One sample of the right colour within 4° either way is enough, as gaps between the dashes
    // are expected. That also makes the negative checks strict: not one of the 33 samples may have
    // the other curve's colour.
    for (double b = beta - 4; b <= beta + 4; b += 0.25) {
      const PagePoint p = view.atVolts(
          diagramPoint(static_cast<float>(factor * setVolts(b)), static_cast<float>(b)));
      if (near(page.at(p, kDpi / 72.0), colour)) return true;
    }
    return false;
  };
  for (const double beta : {30.0, 55.0, 100.0, 125.0}) {
    SCOPED_TRACE(beta);
    EXPECT_TRUE(dashed(1.06, beta, kBeforeAdjustment));
    // The colours must not be exchanged: the larger curve belongs to the readings before adjusting
    // and the one at factor 1.0 to those after.
    EXPECT_FALSE(dashed(1.06, beta, kAsFound));
    EXPECT_TRUE(dashed(1.0, beta, kAsFound));
    EXPECT_FALSE(dashed(1.0, beta, kBeforeAdjustment));
  }
}

TEST(ReportPdf, EveryFailBeyondTheScaleIsDrawnOnTheFrameAndExplained) {
  Fixture f;
  core::UnitResult& m1 = f.result.units[0];
  core::TestIdentity testSet;
  // The readings are far above the nominal ones, about 139 V at +60.0 (2.87 * 48.3) and 120 V at
  // +150.0 (9.26 * 12.94). The limit of 1000 leaves them room to be judged as fails.
  testSet.voltageLimit = 1000;
  for (const auto& [alpha, times] : {std::pair{"+60.0", 2.87}, std::pair{"+150.0", 9.26}}) {
    core::RowResult& r = rowAt(m1, alpha);
    r = core::assessRow(
        r.sheet, core::checkMeasured(std::to_string(times * r.sheet.row.nominalVolts), testSet,
                                     MeasuringUnit::M1, r.sheet));
    // Should a reading be refused instead of judged, the message shows the refusal's own words.
    ASSERT_EQ(r.verdict, core::Verdict::Fail) << formats::refusalText(r.measured);
  }
  core::recount(f.result);
  TempDir dir;
  testing::writeFile(dir / "report.pdf", reportPdf(f.plan, f.result, sources()));
  const std::string text = run("pdftotext -f 2 -l 2 -layout '" + dir / "report.pdf" + "' -");
  EXPECT_NE(text.find("beyond the scale: drawn at the edge"), std::string::npos) << text;

  constexpr int kDpi = 144;
  const Raster page = renderPage(dir / "report.pdf", 2, kDpi);
  ASSERT_GT(page.width, 0);
  const UnitSettings& s = m1.unit->checked.settings;
  const TestTable table{buildTableRows(s)};
  PagedDocument layout(documentTitle("Test report", f.plan));
  const DiagramView view(planCharacteristic(s, table), s, unitDiagramBox(layout, f.plan));
  const std::vector<PlacedMark> placed = placedMarks(view, measuredMarks(s, m1.rows));
  // The fixture's four readings and the two entered here.
  ASSERT_EQ(placed.size(), 6u);
  int beyond = 0;
  for (const PlacedMark& m : placed) {
    if (!m.beyondScale) continue;
    ++beyond;
    // The arrow, just inside the frame towards the value.
    const Rgb seen = page.at({m.at.x - 5 * m.outward.x, m.at.y - 5 * m.outward.y}, kDpi / 72.0);
    // The outward direction points from the diagram towards the value, so taking 5 points of it
    // away from the mark's place leads back inside the frame, onto the arrow.
    EXPECT_TRUE(near(seen, kFail)) << show(seen);
  }
  EXPECT_EQ(beyond, 2);
  // Without such a point, no such line.
  const Fixture plain;
  testing::writeFile(dir / "plain.pdf", reportPdf(plain.plan, plain.result, sources()));
  // The plain fixture has two fails of its own, both within the scale. The sentence must therefore
  // come from the points at the edge and not from there being a fail.
  EXPECT_EQ(run("pdftotext -layout '" + dir / "plain.pdf" + "' -").find("beyond the scale"),
            std::string::npos);
}

// A word as pdftotext places it, in points from the page's top left.
struct PlacedWord {
  int page;
  double left, top, right, bottom;
  std::string text;
};

// Reads the markup of pdftotext -bbox by hand: a page tag raises the page number, which so starts
// at 1, and a word tag gives a box and a text. Words come out grouped by page in rising order, and
// the callers rely on that. Escapes such as &amp; are left as they stand.
std::vector<PlacedWord> placedWords(const std::string& pdf) {
  const std::string html = run("pdftotext -bbox '" + pdf + "' -");
  std::vector<PlacedWord> out;
  int page = 0;
  auto number = [&](std::size_t from, const char* name) {
    // The 2 steps over the equals sign and the opening quote after the attribute's name; stod then
    // stops at the closing quote.
    const std::size_t at = html.find(name, from) + std::strlen(name) + 2;
    return std::stod(html.substr(at));
  };
  for (std::size_t at = 0; (at = html.find('<', at)) != std::string::npos; ++at) {
    if (html.compare(at, 6, "<page ") == 0) ++page;
    if (html.compare(at, 6, "<word ") != 0) continue;
    const std::size_t text = html.find('>', at) + 1;
    out.push_back({page, number(at, "xMin"), number(at, "yMin"), number(at, "xMax"),
                   number(at, "yMax"), html.substr(text, html.find('<', text) - text)});
  }
  return out;
}

TEST(ReportPdf, LongTextsAreShortenedSoNothingOverlapsAndVerdictsStayWhole) {
  std::string planText = testing::kPlanHead + testing::kM1Unit + testing::kM1GUnit;
  // Changes the first place that holds the text. The quotes are part of what is looked for, so a
  // whole value is exchanged and not a piece of a longer one. A text that is not in the plan makes
  // std::string::replace throw, which ends the test.
  auto replace = [&](const std::string& from, const std::string& to) {
    planText.replace(planText.find(from), from.size(), to);
  };
  replace("\"Lakeport 138 kV\"", "\"Lakeport 138 kV Switching Station\"");
  replace("\"Line 4 to Harbor Way\"", "\"Line 4 to Harbor Way, Circuit 1 (north)\"");
  const std::string longName = "Zone 1 phase of Line 4 to Harbor Way, Circuit 1 north, end A";
  ASSERT_EQ(longName.size(), 60u);
  replace("\"Zone 1 phase\"", "\"" + longName + "\"");
  const core::TestPlan plan = formats::readPlan(planText, "plan.toml", "2026-12-24");
  core::PlanResult result = core::blankResults(plan);
  enter(result.units[0], "+45.0", "40.00");  // a fail
  enter(result.units[1], result.units[1].rows[4].sheet.shown.alpha,
        result.units[1].rows[4].sheet.shown.high);
  core::recount(result);
  formats::ReportSources from = sources();
  // The filling goes in behind the leading slash, so the name grows to 80 characters while its
  // end, which must survive the shortening, stays the same.
  from.results->name = "/srv/relay-tests/lakeport/2026/line-4-harbor-way/results-final-v2.csv";
  while (from.results->name.size() < 80) from.results->name.insert(1, "x");

  TempDir dir;
  testing::writeFile(dir / "report.pdf", reportPdf(plan, result, from));
  const std::vector<PlacedWord> words = placedWords(dir / "report.pdf");
  ASSERT_FALSE(words.empty());
  // The last word is on the last page, as the words are in page order and each page has its
  // footer.
  const int pages = words.back().page;
  ASSERT_GE(pages, 3);
  PagedDocument layout(documentTitle("Test report", plan));
  const PageBox diagram = unitDiagramBox(layout, plan);

  auto followedBy = [&](std::size_t i, const std::vector<std::string>& next) {
    for (std::size_t k = 0; k < next.size(); ++k)
      if (i + k >= words.size() || words[i + k].text != next[k]) return false;
    return true;
  };
  // One place more than there are pages, so that page numbers can be used as they are; place 0 is
  // left unused.
  std::vector<bool> numbered(pages + 1, false);
  int unitVerdicts = 0, frontVerdicts = 0;
  for (std::size_t i = 0; i < words.size(); ++i) {
    const PlacedWord& w = words[i];
    SCOPED_TRACE("page " + std::to_string(w.page) + " " + w.text);
    if (followedBy(i, {"page", std::to_string(w.page), "of", std::to_string(pages)}))
      numbered[w.page] = true;
    // The ground unit has one row of 17 tested.
    if (w.text == "unit" && followedBy(i + 1, {w.page == 2 ? "FAIL" : "INCOMPLETE"}))
      ++unitVerdicts;
    // On the front page the verdicts start 200 points right of the margin. The window of a point
    // either way keeps the same words elsewhere on the page out of the count.
    if (w.page == 1 && (w.text == "FAIL" || w.text == "INCOMPLETE") && w.left > kMargin + 199 &&
        w.left < kMargin + 201)
      ++frontVerdicts;
    // Within the page's margins, and on no other word (the diagram's own
    // labels aside).
    EXPECT_GE(w.left, kMargin - 0.5);
    EXPECT_LE(w.right, kPageWidth - kMargin + 0.5);
    const PageBox& d = diagram;
    // Page 1 of a report is the front page and has no diagram, so nothing there is excused. On
    // later pages the whole height of the box counts, with 2 points to spare.
    auto inDiagram = [&](const PlacedWord& v) {
      return v.page > 1 && v.top > d.y - 2 && v.bottom < d.y + d.height + 2;
    };
    if (inDiagram(w)) continue;
    // Starting behind word i compares each pair once, and the loop can stop at the first word of
    // another page.
    for (std::size_t k = i + 1; k < words.size() && words[k].page == w.page; ++k) {
      const PlacedWord& v = words[k];
      // Two boxes overlap when they share more than half a point both across and down. Words at 10
      // to 50 and 49.7 to 80 share 0.3 across, which still passes.
      const bool overlap = std::min(w.right, v.right) - std::max(w.left, v.left) > 0.5 &&
                           std::min(w.bottom, v.bottom) - std::max(w.top, v.top) > 0.5;
      EXPECT_FALSE(overlap && !inDiagram(v)) << "over " << v.text;
    }
  }
  for (int n = 1; n <= pages; ++n) EXPECT_TRUE(numbered[n]) << "page " << n;
  // One verdict for each unit: M1 has failed, and the ground unit is incomplete with a single
  // pass.
  EXPECT_EQ(unitVerdicts, 2);
  EXPECT_EQ(frontVerdicts, 2);

  // The start of a name, the end of a file's.
  const std::string text = run("pdftotext -layout '" + dir / "report.pdf" + "' -");
  const std::size_t file = text.find("/line-4-harbor-way/results-final-v2.csv\n");
  ASSERT_NE(file, std::string::npos) << text;
  // Steps back to the line's beginning; on a first line rfind gives npos, and adding 1 makes that
  // 0. The digest and the ellipsis must then stand directly before the kept end of the name.
  const std::size_t lineStart = text.rfind('\n', file) + 1;
  EXPECT_NE(text.substr(lineStart, file - lineStart)
                .find("SHA-256 " + std::string(64, 'b') + "   \u2026"),
            std::string::npos);
  EXPECT_NE(text.find("Zone 1 phase of Line 4"), std::string::npos);
  EXPECT_NE(text.find("Harbor\u2026 (M1)"), std::string::npos);
  EXPECT_NE(text.find("Test report: Lakeport 138 kV Switching Station"), std::string::npos);
}

// M4 at steps of 5 degrees: 72 rows, which run onto further pages.
TEST(ReportPdf, APageATableRunsOntoNamesItsUnit) {
  std::vector<testing::UnitSpec> units = testing::sevenUnits();
  std::erase_if(units, [](const testing::UnitSpec& u) { return u.type != "M4"; });
  ASSERT_EQ(units.size(), 1u);
  const core::TestPlan plan =
      formats::readPlan(testing::planText(units), "plan.toml", "2026-12-24");
  // Steps of 5 degrees round a full circle give 360 / 5 = 72 rows. Should the shared unit change
  // its step, the test stops here and does not quietly run with a table that fits one page.
  ASSERT_EQ(plan.units[0].checked.settings.alphaStep, 5);
  core::PlanResult result = core::blankResults(plan);
  ASSERT_EQ(result.units[0].rows.size(), 72u);
  enter(result.units[0], result.units[0].rows[70].sheet.shown.alpha,
        result.units[0].rows[70].sheet.shown.nominal);
  core::recount(result);
  TempDir dir;
  formats::ReportSources from = sources();
  testing::writeFile(dir / "report.pdf", reportPdf(plan, result, from));
  from.results.reset();
  testing::writeFile(dir / "sheet.pdf", sheetPdf(plan, core::blankResults(plan), from));
  for (const char* name : {"report.pdf", "sheet.pdf"}) {
    SCOPED_TRACE(name);
    int continued = 0;
    // The number of pages is not asked for: the loop ends at the first page whose text lacks its
    // own number. Error output is joined in, so a request past the last page just gives a text
    // without it.
    for (int n = 1;; ++n) {
      const std::string page = run("pdftotext -f " + std::to_string(n) + " -l " +
                                   std::to_string(n) + " -layout '" + dir / name + "' - 2>&1");
      if (page.find("page " + std::to_string(n) + " of") == std::string::npos) break;
      // Pages without the table's heading, such as the front page, have nothing to name.
      if (page.find("nominal (V)") == std::string::npos) continue;
      const bool first = page.find("Test of 2026-12-23") != std::string::npos ||
                         page.find("planned for 2026-12-23") != std::string::npos;
      const bool named = page.find("Zone 4 phase (M4) (continued)") != std::string::npos;
      // Exactly one of the two must hold: a page with the table either opens the unit, with the
      // line about the test, or says that it continues one.
      EXPECT_NE(first, named) << page;
      continued += named;
    }
    EXPECT_GE(continued, 1);
  }
}

// A name of exactly `length` characters, of words as a setting sheet has.
std::string longName(const std::string& start, std::size_t length) {
  std::string out = start;
  // Numbered words are added until the text is long enough, and then it is cut to size, perhaps
  // inside a word. The numbers make the words differ, so a missing one cannot be covered by its
  // neighbour.
  for (int n = 1; out.size() < length; ++n) out += " section" + std::to_string(n);
  out.resize(length);
  // A blank at the end would be lost when the name is split into words, and the printed name could
  // no longer be compared at its full length.
  if (out.back() == ' ') out.back() = 'x';
  return out;
}

std::vector<std::string> wordsOf(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

// Whether the page's words hold `wanted` in their order, each word whole
// (followed by the comma of a list, or not).
bool holdsInOrder(const std::vector<PlacedWord>& words, int page,
                  const std::vector<std::string>& wanted) {
  // Goes through the page once and moves on in the wanted list at each match, so other words may
  // stand in between, as they do where a field wraps beside another. Once the list is used up,
  // nothing more is read from it.
  std::size_t next = 0;
  for (const PlacedWord& w : words) {
    if (w.page != page || next == wanted.size()) continue;
    if (w.text == wanted[next] || w.text == wanted[next] + ",") ++next;
  }
  return next == wanted.size();
}

// Whether the page has these words one after the other.
bool holdsTogether(const std::vector<PlacedWord>& words, int page,
                   const std::vector<std::string>& wanted) {
  // Written as a sum, because the sizes are unsigned: words.size() - wanted.size() would wrap to a
  // huge number when the page text is the shorter one.
  for (std::size_t i = 0; i + wanted.size() <= words.size(); ++i) {
    bool all = true;
    for (std::size_t k = 0; k < wanted.size() && all; ++k)
      all = words[i + k].page == page && words[i + k].text == wanted[k];
    if (all) return true;
  }
  return false;
}

TEST(ReportPdf, AVeryLongStationAndBayWrapSoEveryIdentityFieldStaysWholeOnEveryPage) {
  std::string planText = testing::kPlanHead + testing::kM1Unit + testing::kM1GUnit;
  auto replace = [&](const std::string& from, const std::string& to) {
    planText.replace(planText.find(from), from.size(), to);
  };
  const std::string station = longName("Lakeport 138 kV Switching Station", 120);
  const std::string bay = longName("Line 4 to Harbor Way, Circuit 1 (north)", 120);
  ASSERT_EQ(station.size(), 120u);
  ASSERT_EQ(bay.size(), 120u);
  replace("\"Lakeport 138 kV\"", "\"" + station + "\"");
  replace("\"Line 4 to Harbor Way\"", "\"" + bay + "\"");
  const core::TestPlan plan = formats::readPlan(planText, "plan.toml", "2026-12-24");
  core::PlanResult result = core::blankResults(plan);
  enter(result.units[0], "+45.0", "40.00");
  core::recount(result);

  TempDir dir;
  for (const bool report : {true, false}) {
    SCOPED_TRACE(report ? "report" : "sheet");
    formats::ReportSources from = sources();
    // A sheet is printed before there are results, so its sources name no results file.
    if (!report) from.results.reset();
    const std::string pdf = dir / "out.pdf";
    testing::writeFile(pdf, report ? reportPdf(plan, result, from)
                                   : sheetPdf(plan, core::blankResults(plan), from));
    const std::vector<PlacedWord> words = placedWords(pdf);
    ASSERT_FALSE(words.empty());
    const int pages = words.back().page;
    // A sheet has a page for each of the two units and no front page; a report has its front page
    // as well.
    ASSERT_GE(pages, 2);
    PagedDocument layout(documentTitle("Test report", plan));
    const PageBox d = unitDiagramBox(layout, plan);
    // Here the sides of the box count too, and no page is left out, since a sheet has a diagram on
    // its first page already.
    auto inDiagram = [&](const PlacedWord& v) {
      return v.top > d.y - 2 && v.bottom < d.y + d.height + 2 && v.left > d.x - 2 &&
             v.right < d.x + d.width + 2;
    };
    for (std::size_t i = 0; i < words.size(); ++i) {
      const PlacedWord& w = words[i];
      SCOPED_TRACE("page " + std::to_string(w.page) + " " + w.text);
      EXPECT_GE(w.left, kMargin - 0.5);
      EXPECT_LE(w.right, kPageWidth - kMargin + 0.5);
      EXPECT_GE(w.top, 0);
      EXPECT_LE(w.bottom, kPageHeight);
      if (inDiagram(w)) continue;
      for (std::size_t k = i + 1; k < words.size() && words[k].page == w.page; ++k) {
        const PlacedWord& v = words[k];
        const bool overlap = std::min(w.right, v.right) - std::max(w.left, v.left) > 0.5 &&
                             std::min(w.bottom, v.bottom) - std::max(w.top, v.top) > 0.5;
        EXPECT_FALSE(overlap && !inDiagram(v)) << "over " << v.text;
      }
    }
    // The relay on every page, in the heading; the test on each unit's page.
    for (int page = 1; page <= pages; ++page) {
      SCOPED_TRACE("page " + std::to_string(page));
      EXPECT_TRUE(holdsInOrder(words, page, wordsOf(station)));
      EXPECT_TRUE(holdsInOrder(words, page, wordsOf(bay)));
      EXPECT_TRUE(holdsInOrder(words, page, {"TVX", "TVX-0425-1187,", "setting", "group", "1"}));
    }
    // A report's unit page says who tested and when it was planned; a
    // sheet's, the test planned.
    const std::vector<std::string> unitPageMark =
        report ? std::vector<std::string>{"planned", "for", "2026-12-23"}
               : std::vector<std::string>{"Test", "of", "2026-12-23"};
    // The same facts are worded differently in the two documents, and the punctuation is part of
    // what is compared: in the report a semicolon follows the serial number.
    const std::string testField =
        report ? "Tested by R. Okafor with three-phase test set, serial 4471;"
               : "Test of 2026-12-23 by R. Okafor with three-phase test set, serial 4471";
    int unitPages = 0;
    for (int page = 1; page <= pages; ++page) {
      // Unit pages are known by three words standing next to each other, as their single words may
      // occur on other pages as well.
      if (!holdsTogether(words, page, unitPageMark)) continue;
      ++unitPages;
      SCOPED_TRACE("page " + std::to_string(page));
      for (const std::string& field :
           {station, bay, std::string("serial TVX-0425-1187, setting group 1"), testField})
        EXPECT_TRUE(holdsInOrder(words, page, wordsOf(field))) << field;
    }
    EXPECT_EQ(unitPages, 2);
  }
}

// A page rendered by poppler in grey, as a black-and-white print shows it.
struct GreyPage {
  int width = 0, height = 0;
  std::string pixels;
  // The mean darkness (0 white, 1 black) of a band across the page.
  double darkness(double top, double bottom, double pixelsPerPoint) const {
    // Adds up 1 - value / 255 over the band, so white paper gives 0 and full black 1, and divides
    // by the number of pixels. Grey pages have one byte to the pixel, hence no factor 3 in the
    // index. The band must cover at least one row of pixels, or the division is by zero.
    double sum = 0;
    int n = 0;
    for (int y = static_cast<int>(top * pixelsPerPoint); y < bottom * pixelsPerPoint; ++y)
      for (int x = static_cast<int>(kMargin * pixelsPerPoint);
           x < (kPageWidth - kMargin) * pixelsPerPoint; ++x, ++n)
        sum +=
            1 - static_cast<unsigned char>(pixels[static_cast<std::size_t>(y) * width + x]) / 255.0;
    return sum / n;
  }
};

GreyPage renderGrey(const std::string& pdf, int page, int dpi) {
  return renderedPage<GreyPage>(pdf, page, dpi, true);
}

TEST(ReportPdf, AFailedRowIsBoldMarkedAndRuledSoAGreyPrintShowsItDarker) {
  const Fixture f;
  TempDir dir;
  const std::string pdf = dir / "report.pdf";
  testing::writeFile(pdf, reportPdf(f.plan, f.result, sources()));
  const std::string text = run("pdftotext -f 2 -l 2 -layout '" + pdf + "' -");
  // The fixture's M1 rows: +30.0 and +0.0 pass, +45.0 and +120.0 fail.
  for (const auto& [alpha, words] :
       {std::pair{"+30.0", "PASS"}, std::pair{"+0.0", "PASS"}, std::pair{"+45.0", "\u2717 FAIL"},
        std::pair{"+120.0", "\u2717 FAIL"}}) {
    // The table's row is the line that begins with its angle (the unit as
    // found may name the same angle in a sentence).
    std::string line;
    std::istringstream lines(text);
    // Stops at the first line whose first word is the angle. Comparing one character more than the
    // angle's length takes in the blank after it, so a longer number does not match.
    for (std::string l; line.empty() && std::getline(lines, l);)
      if (l.find_first_not_of(' ') != std::string::npos &&
          l.compare(l.find_first_not_of(' '), std::strlen(alpha) + 1, std::string(alpha) + " ") ==
              0)
        line = l;
    ASSERT_FALSE(line.empty()) << alpha;
    EXPECT_NE(line.find(words), std::string::npos) << line;
  }
  // The cross belongs to fails; a pass with one would look like a fail on a grey print.
  EXPECT_EQ(text.find("\u2717 PASS"), std::string::npos);

  // Each row's band: from its verdict word's top to its bottom, with the
  // row's own height around it.
  std::map<std::string, double> rowTop;
  for (const PlacedWord& w : placedWords(pdf)) {
    // The verdict column, not the unit's verdict in its headline.
    if (w.page != 2 || w.left < kMargin + 365 || w.bottom - w.top > 9) continue;
    // The word's top makes the key differ for two rows with the same verdict, and the word in
    // front lets the loop below tell fails from passes.
    if (w.text == "PASS" || w.text == "FAIL") rowTop[w.text + std::to_string(w.top)] = w.top;
  }
  constexpr int kDpi = 100;
  const GreyPage page = renderGrey(pdf, 2, kDpi);
  ASSERT_GT(page.width, 0);
  // Each starts at the far end of the scale, so the first row measured replaces it.
  double lightestFail = 1, darkestPass = 0;
  int fails = 0, passes = 0;
  for (const auto& [key, top] : rowTop) {
    // A band 12 points high, from 2.5 above the word's top to 9.5 below it; at 100 dots per inch
    // that is between 16 and 17 rows of pixels.
    const double dark = page.darkness(top - 2.5, top + 9.5, kDpi / 72.0);
    if (key.rfind("FAIL", 0) == 0) {
      lightestFail = std::min(lightestFail, dark);
      ++fails;
    } else {
      darkestPass = std::max(darkestPass, dark);
      ++passes;
    }
  }
  // Fixes the numbers of rows found before their darkness is compared: with none found, the two
  // starting values would pass the comparison by themselves.
  EXPECT_EQ(fails, 2);
  EXPECT_EQ(passes, 2);
  // The palest fail is held against the darkest pass, so the difference must show between any two
  // such rows and not just on average.
  EXPECT_GT(lightestFail, 1.5 * darkestPass) << lightestFail << " " << darkestPass;
}

// Every unit's diagram: its labels whole inside the frame, the grid in
// secondary ohms along the bottom, and with the plan's ratios the primary
// ohms along the top.
TEST(ReportPdf, EveryDiagramLabelIsWholeInsideTheFrameAndTheScalesAreInOhms) {
  std::vector<testing::UnitSpec> units = testing::sevenUnits();
  // A grid line just inside the right edge, where its label "150" would
  // run over the frame.
  units.push_back({"Long zone 1 phase",
                   "M1",
                   {{"rated", "1"}, {"reach", "58"}, {"theta-z1", "75"}, {"step", "15"}}});
  for (const bool ratios : {true, false}) {
    for (const testing::UnitSpec& spec : units) {
      SCOPED_TRACE(spec.type + (ratios ? " with ratios" : " without"));
      std::string text = testing::planText({spec});
      if (!ratios) {
        // Both ratio lines are taken out of the plan's text, leaving its relay without a way to
        // primary ohms. They must match the text to the letter, as erase throws when find has
        // found nothing.
        for (const char* line : {"ct-ratio = \"1200/5\"\n", "vt-ratio = \"138000/115\"\n"})
          text.erase(text.find(line), std::strlen(line));
      }
      const core::TestPlan plan = formats::readPlan(text, "plan.toml", "2026-12-24");
      TempDir dir;
      formats::ReportSources from = sources();
      from.results.reset();
      const std::string pdf = dir / "sheet.pdf";
      testing::writeFile(pdf, sheetPdf(plan, core::blankResults(plan), from));
      PagedDocument layout(documentTitle("Test sheet", plan));
      const PageBox b = unitDiagramBox(layout, plan);
      const UnitSettings& s = plan.units[0].checked.settings;
      // The view is given the primary scale, as the sheet's own diagram is; without ratios it
      // holds none, which the next check makes sure of.
      const DiagramView view(planCharacteristic(s, TestTable{buildTableRows(s)}), s, b,
                             primaryScale(plan.relay));
      ASSERT_EQ(view.primary().has_value(), ratios);
      const double step = gridStep(view.right() - view.left());
      std::vector<double> bottom, top;
      for (const PlacedWord& w : placedWords(pdf)) {
        if (w.page != 1) continue;
        // Takes in words that overlap the frame at all, not just those inside it. A label that
        // runs over the edge is thus caught by the four checks that follow.
        const bool touches =
            w.right > b.x && w.left < b.x + b.width && w.bottom > b.y && w.top < b.y + b.height;
        if (!touches) continue;
        SCOPED_TRACE(w.text);
        EXPECT_GE(w.left, b.x);
        EXPECT_LE(w.right, b.x + b.width);
        EXPECT_GE(w.top, b.y);
        EXPECT_LE(w.bottom, b.y + b.height);
        // The axes' own labels aside, the numbers of the scales.
        if (w.text == "+R" || w.text == "+X") continue;
        // The left column: secondary ohms up the diagram.
        if (std::abs(w.left - (b.x + 2)) < 0.5) {
          // remainder measures to the nearest multiple, so a label a hair below a grid line gives
          // a tiny negative number, where fmod would give nearly a whole step.
          EXPECT_NEAR(std::remainder(std::stod(w.text), step), 0, 1e-9);
          // The lowest number of this column may lie near the bottom edge and the highest near the
          // top; leaving here keeps them out of the two horizontal scales.
          continue;
        }
        if (w.bottom > b.y + b.height - 4) {
          const double ohms = std::stod(w.text);
          // A label starts one point to the right of the grid line it names, so its place is
          // checked against its value.
          EXPECT_NEAR(w.left, view.at(ohms, 0).x + 1, 0.5);
          EXPECT_NEAR(std::remainder(ohms, step), 0, 1e-9);
          bottom.push_back(ohms);
        }
        if (w.top < b.y + 8) {
          ASSERT_TRUE(ratios);
          const double primary = std::stod(w.text);
          // With CT 1200/5 = 240 and VT 138000/115 = 1200, a secondary ohm is 1200 / 240 = 5
          // primary ohms. A label of 50 therefore has to stand where the grid has 10.
          EXPECT_NEAR(w.left, view.at(primary / view.primary()->perSecondaryOhm, 0).x + 1, 0.5);
          top.push_back(primary);
        }
      }
      EXPECT_GE(bottom.size(), 3u);
      EXPECT_EQ(top.empty(), !ratios);
      const std::string words = run("pdftotext -layout '" + pdf + "' -");
      EXPECT_NE(words.find("grid: " + scaleLabel(step, step) + " Ω secondary"), std::string::npos);
      EXPECT_EQ(
          words.find("primary Ω top and right, at CT 1200/5, VT 138000/115") != std::string::npos,
          ratios);
    }
  }
}

TEST(ReportPdf, TheDiagramsOhmsAreTheTestVoltagePerAmpereOfTestCurrent) {
  // The worked M1 example: 50.00 V at 5 A is 10 ohms; with the phase-ground
  // reference the diagram's volts are a third of the root smaller.
  for (const char* reference : {"phase-phase", "phase-ground"}) {
    SCOPED_TRACE(reference);
    const core::TestPlan plan = formats::readPlan(
        testing::kPlanHead + testing::kM1Unit + "reference = \"" + reference + "\"\n", "plan.toml",
        "2026-12-24");
    const UnitSettings& s = plan.units[0].checked.settings;
    const TestTable table{buildTableRows(s)};
    const DiagramView view(planCharacteristic(s, table), s, {50, 60, 400, 300});
    // For phase-to-ground the voltage drawn is 50 / 1.732 = 28.87 V. It must still land on the 10
    // ohm point, so the reference changes the volts but not the ohms.
    const float volts =
        s.angleReference == AngleReference::PhaseToGround ? 50 / std::sqrt(3.0f) : 50;
    // Besides the 75° line one angle lies along the R axis and one left of the X axis, so that a
    // scale wrong in just one direction shows up.
    for (const float degrees : {75.0f, 0.0f, 160.0f}) {
      const PagePoint byVolts = view.atVolts(diagramPoint(volts, degrees));
      const PagePoint byOhms = view.at(diagramPoint(10, degrees));
      EXPECT_NEAR(byVolts.x, byOhms.x, 1e-4) << degrees;
      EXPECT_NEAR(byVolts.y, byOhms.y, 1e-4) << degrees;
    }
    // The edges are the same for both references, as they are in ohms.
    EXPECT_NEAR(view.left(), -11, 1e-4);
    EXPECT_NEAR(view.right(), 13, 1e-4);
  }
}

TEST(ReportPdf, TheSettingsBlockShowsThePlansValuesBesideTheUsedOnes) {
  std::string planText = testing::kPlanHead + testing::kM1GUnit;
  const std::string k0 = "theta-z0 = 72\nk0 = 3.2";
  // The plan now gives kE where the relay takes K0 and ΘZ0. With ΘZ1 rounded to 75°, 1 + 3 * 0.8 ∠
  // -5° has the size 3.3973 and the angle -3.53°, which makes ΘZ0 75 - 3.53 = 71.47°.
  planText.replace(planText.find(k0), k0.size(), "ke-magnitude = 0.8\nke-angle = -5");
  planText.replace(planText.find("theta-z1 = 80"), 13, "theta-z1 = 74.6");
  // In primary ohms, the reach has to be divided by 5, the ohms ratio of CT 1200/5 and VT
  // 138000/115: 21.7 / 5 = 4.34.
  planText.replace(planText.find("reach = 4.2"), 11, "reach-primary = 21.7");
  const core::TestPlan plan = formats::readPlan(planText, "plan.toml", "2026-12-24");
  TempDir dir;
  formats::ReportSources from = sources();
  from.results.reset();
  testing::writeFile(dir / "sheet.pdf", sheetPdf(plan, core::blankResults(plan), from));
  const std::string text = run("pdftotext -f 1 -l 1 -layout '" + dir / "sheet.pdf" + "' -");
  // Each expected text ends with its line feed, so nothing may follow the sentence on its line.
  for (const char* line :
       {"Used as the plan gives them: rated current 5 A\n",
        "Reach 21.7 Ω primary at CT 1200/5, VT 138000/115 → 4.34 Ω\n",
        "ΘZ1 74.6° → 75° (the dialog rounds to whole degrees)\n",
        "kE 0.80 ∠ \u22125.0° → K0 3.4, ΘZ0 71° (the dialog rounds K0 3.3973 to tenths and ΘZ0 "
        "71.47° to whole degrees)\n"})
    EXPECT_NE(text.find(line), std::string::npos) << line << text;
}

TEST(SheetPdf, HasAPagePerUnitWithAnEmptyMeasuredColumn) {
  const Fixture f;
  TempDir dir;
  formats::ReportSources from = sources();
  from.results.reset();
  testing::writeFile(dir / "sheet.pdf", sheetPdf(f.plan, core::blankResults(f.plan), from));
  const std::string text = run("pdftotext -layout '" + dir / "sheet.pdf" + "' -");
  // Two units make two pages, the first of them a unit's page: a sheet has no front page.
  EXPECT_NE(text.find("page 1 of 2"), std::string::npos);
  EXPECT_NE(text.find("page 2 of 2"), std::string::npos);

  EXPECT_NE(text.find("Zone 1 ground (M1G)"), std::string::npos);
  EXPECT_NE(text.find("Test of 2026-12-23 by R. Okafor with three-phase test set, serial 4471"),
            std::string::npos);
  EXPECT_NE(text.find("Reach pull-back = 0.59 %"), std::string::npos);
  EXPECT_NE(text.find("I0 Compensation Factor, K0 = 3.2"), std::string::npos);
  // Neither a verdict nor a mention of results may appear, since nothing has been tested yet.
  EXPECT_EQ(text.find("PASS"), std::string::npos);
  EXPECT_EQ(text.find("results"), std::string::npos);
  // A row as the table prints it, and nothing measured after it.
  const std::size_t row = text.find("+75.0");
  ASSERT_NE(row, std::string::npos);
  const std::string line = text.substr(row, text.find('\n', row) - row);
  EXPECT_NE(line.find("50.00"), std::string::npos) << line;
  // The range is 13 characters long, so the search starts right behind it; finding no character
  // other than a blank up to the line's end means that the space for the reading is empty.
  EXPECT_EQ(line.substr(line.find("47.22 - 52.19") + 13).find_first_not_of(' '), std::string::npos)
      << line;
}

}  // namespace
}  // namespace tvx::report
