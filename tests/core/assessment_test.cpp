/*
 * Checks how readings entered against a printed test sheet are accepted, judged and totalled. A
 * plan text yields units, sheetRows turns a unit into printed rows, checkMeasured turns a typed
 * value into volts or a refusal, and assessRow gives the row's verdict. For whole files,
 * readResultsCsv feeds assessResults or matchResults, where a line that does not fit the plan ends
 * in a refusal instead of a verdict. Each test builds its own plan from the same text, so the
 * expected voltages and row positions all depend on that one plan.
 */
#include "core/assessment.h"

#include <gtest/gtest.h>

#include <variant>

#include "formats/plan_reading.h"
#include "formats/results_refusals.h"
#include "plan/plan_text.h"

namespace tvx {
namespace {

// The order of the joined texts fixes the indices used below: units[0] is the M1 unit "Zone 1
// phase", units[1] the M1G unit "Zone 1 ground".
TestPlan workedPlan() {
  return formats::readPlan(testing::kPlanHead + testing::kM1Unit + testing::kM1GUnit, "plan.toml",
                           "2026-12-24");
}

// Matches the printed text, sign and decimal included, so "75" does not find "+75.0". The result
// refers into the caller's vector, which must outlive it; a missing row throws, which fails the
// test at once.
const SheetRow& rowAt(const std::vector<SheetRow>& rows, const std::string& alpha) {
  for (const SheetRow& r : rows)
    if (r.shown.alpha == alpha) return r;
  throw std::runtime_error("no row " + alpha);
}

// Writes one CSV record in the column order of kHeader, with an absent beta as an empty field.
// Nothing is quoted or escaped here: callers use that to pass a unit already in quotes, or a
// measured text whose comma opens an eighth column.
std::string line(const std::string& unit, const SheetRow& r, const std::string& measured) {
  return unit + "," + r.shown.alpha + "," + r.shown.beta.value_or("") + "," + r.shown.nominal +
         "," + r.shown.low + "," + r.shown.high + "," + measured + "\n";
}

// Reading and assessing both sit inside the try, so a refusal from either step is caught. A file
// that goes through gives "(accepted)", which matches no expected message and so fails the
// comparison in the caller.
std::string refusal(const TestPlan& plan, const std::string& csv) {
  try {
    formats::assessResults(plan, formats::readResultsCsv(csv, "results.csv"), "results.csv");
  } catch (const core::Failure& e) {
    EXPECT_EQ(e.status, core::ExitStatus::Refused);
    return e.message;
  }
  return "(accepted)";
}

const std::string kHeader = "unit,alpha,beta,nominal,low,high,measured\n";

// The angles run from -15.0 to +165.0 in steps of 15, which makes 180 / 15 + 1 = 13 rows. Both
// ends are on the sheet although they cannot be tested.
TEST(Assessment, TheSheetHoldsTheWrittenRowsAsPrinted) {
  const TestPlan plan = workedPlan();
  const std::vector<SheetRow> rows = sheetRows(plan.units[0]);
  ASSERT_EQ(rows.size(), 13u);
  EXPECT_EQ(rows.front().shown.alpha, "-15.0");
  EXPECT_EQ(rows.back().shown.alpha, "+165.0");
  const SheetRow& reach = rowAt(rows, "+75.0");
  EXPECT_EQ(reach.shown.nominal, "50.00");
  EXPECT_EQ(reach.shown.low, "47.22");
  EXPECT_EQ(reach.shown.high, "52.19");
  EXPECT_FALSE(reach.shown.beta);
}

TEST(Assessment, JudgesEveryRowByTheRangeAsPrinted) {
  const TestPlan plan = workedPlan();
  const std::vector<SheetRow> rows = sheetRows(plan.units[0]);
  const SheetRow& r75 = rowAt(rows, "+75.0");  // 47.22 - 52.19
  const SheetRow& r0 = rowAt(rows, "+0.0");    // 12.22 - 13.51
  const struct {
    const SheetRow& row;
    std::string measured;
    Verdict verdict;
  } cases[] = {
      {r75, "47.22", Verdict::Pass},   // the low end itself
      {r75, "52.19", Verdict::Pass},   // the high end itself
      {r75, "47.219", Verdict::Fail},  // just below
      {r75, "52.191", Verdict::Fail},  // just above
      {r0, "12.21", Verdict::Fail},
      {r0, "13.52", Verdict::Fail},
      {r0, "13.5", Verdict::Pass},
      {r0, "", Verdict::NotTested},
      {rowAt(rows, "-15.0"), "", Verdict::NotTestable},
      {rowAt(rows, "+165.0"), "", Verdict::NotTestable},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row.shown.alpha + " " + c.measured);
    const MeasuredEntry m = checkMeasured(c.measured, plan.test, MeasuringUnit::M1, c.row);
    // An empty refusal does not mean there is a voltage: a blank reading is accepted too and
    // leaves volts unset. The assertion stops here because a verdict on a refused value would say
    // nothing.
    ASSERT_EQ(formats::refusalText(m), "");
    const RowResult r = assessRow(c.row, m);
    EXPECT_EQ(r.verdict, c.verdict);
    if (m.volts) {
      ASSERT_TRUE(r.deviationPercent);
      // The deviation refers to the pulled-back voltage, not to the nominal one. At +75.0 a
      // reading of 47.22 is 5.0 % below 49.706, but would be 5.6 % below the nominal 50.00.
      const double pulledBack = c.row.row.pulledBackVolts;
      EXPECT_NEAR(*r.deviationPercent, (*m.volts - pulledBack) / pulledBack * 100, 1e-9);
      // Pins the sign: readings above the pulled-back voltage count as positive, those below as
      // negative.
      EXPECT_EQ(*r.deviationPercent > 0, *m.volts > pulledBack);
    } else {
      EXPECT_FALSE(r.deviationPercent);
    }
  }
  // 47.219 V against the pulled-back 49.706 V is 5 % low.
  EXPECT_NEAR(
      *assessRow(r75, checkMeasured("47.219", plan.test, MeasuringUnit::M1, r75)).deviationPercent,
      -5.0, 0.01);
}

TEST(Assessment, RefusesAMeasuredValueThatIsNoVoltage) {
  const TestPlan plan = workedPlan();
  const std::vector<SheetRow> m1Rows = sheetRows(plan.units[0]);
  const SheetRow& m1Row = rowAt(m1Rows, "+75.0");  // 47.22 - 52.19
  // Kept in a named vector because the cases below hold references to its rows, as they do to
  // plan.test and limited.
  const std::vector<SheetRow> m1gRows = sheetRows(plan.units[1]);
  TestIdentity limited = plan.test;
  // A limit in the plan replaces the 10 % rule. 60.01 V is then refused even for the M1G unit,
  // which without the limit takes readings up to 69.3 * 1.1 = 76.23 V. The limit itself, 60, is
  // still accepted.
  limited.voltageLimit = 60;
  const struct {
    const char* text;
    const TestIdentity& test;
    MeasuringUnit unit;
    const SheetRow& row;
    const char* refusal;  // empty: accepted
  } cases[] = {
      {"  49.5 ", plan.test, MeasuringUnit::M1, m1Row, ""},
      {"0", plan.test, MeasuringUnit::M1, m1Row, ""},
      // Without a limit in the plan: 10 % above the unit's test voltage.
      {"132", plan.test, MeasuringUnit::M1, m1Row, ""},
      {"132.01", plan.test, MeasuringUnit::M1, m1Row,
       "measured 132.01 is more than 10 % above both the unit's test voltage (120 V)"},
      {"76.23", plan.test, MeasuringUnit::M1G, m1gRows[1], ""},
      {"76.24", plan.test, MeasuringUnit::M1G, m1gRows[1],
       "measured 76.24 is more than 10 % above both the unit's test voltage (69.3 V)"},
      // The test set's own limit, whatever the unit and the row.
      {"60", limited, MeasuringUnit::M1, m1Row, ""},
      {"60.01", limited, MeasuringUnit::M1, m1Row,
       "measured 60.01 is above the test set's voltage limit (voltage-limit = 60 V in [test])"},
      {"60.01", limited, MeasuringUnit::M1G, m1gRows[1],
       "measured 60.01 is above the test set's voltage limit"},
      {"-1", plan.test, MeasuringUnit::M1, m1Row, "measured -1 is negative"},
      {"-1", limited, MeasuringUnit::M1, m1Row, "measured -1 is negative"},
      {"49,5", plan.test, MeasuringUnit::M1, m1Row, "measured 49,5 is not a number"},
      {"about 50", limited, MeasuringUnit::M1, m1Row, "measured about 50 is not a number"},
  };
  for (const auto& c : cases) {
    const MeasuredEntry m = checkMeasured(c.text, c.test, c.unit, c.row);
    // Only as much of the message as the case gives is compared, so a case may stop before the
    // row's own range. An empty expectation would match any message this way, hence the separate
    // check on emptiness that follows.
    EXPECT_EQ(formats::refusalText(m).substr(0, std::string(c.refusal).size()), c.refusal)
        << c.text;
    EXPECT_EQ(formats::refusalText(m).empty(), std::string(c.refusal).empty()) << c.text;
    // Holds because no case here is blank: a value then has either volts or a refusal, not both
    // and not neither.
    EXPECT_EQ(m.volts.has_value(), formats::refusalText(m).empty()) << c.text;
  }
}

TEST(Assessment, TakesAValueForARowUpTo10PercentAboveItsRangeOrTheTestVoltage) {
  // At the recommended current the largest row needs the whole 69.3 V, and
  // its range reaches 5 % above its pulled-back voltage.
  const TestPlan plan = workedPlan();
  const std::vector<SheetRow> rows = sheetRows(plan.units[1]);
  // A pointer, since it must move to another row during the search for the highest range end. On
  // equal ends the first row stays.
  const SheetRow* top = &rows.front();
  for (const SheetRow& r : rows)
    if (r.row.highVolts > top->row.highVolts) top = &r;
  // Precondition of the test: only when the row's range ends above the unit's 69.3 V does the
  // range, and not the test voltage, set the bound for a reading.
  ASSERT_GT(top->row.highVolts, 69.3f);
  const double high = top->row.highVolts;
  // Keeps five characters of the six-decimal text, which is two decimals for voltages from 10 to
  // below 100. It cuts instead of rounding and loses less than 0.01 V, so the offsets of 0.05 and
  // 0.02 used below stay on their side of the bound.
  auto text = [](double v) { return std::to_string(v).substr(0, 5); };
  EXPECT_EQ(
      assessRow(*top, checkMeasured(top->shown.high, plan.test, MeasuringUnit::M1G, *top)).verdict,
      Verdict::Pass);
  // Just above the range: taken, and a fail.
  const MeasuredEntry justAbove =
      checkMeasured(text(high + 0.05), plan.test, MeasuringUnit::M1G, *top);
  EXPECT_EQ(formats::refusalText(justAbove), "");
  EXPECT_EQ(assessRow(*top, justAbove).verdict, Verdict::Fail);
  EXPECT_EQ(formats::refusalText(
                checkMeasured(text(high * 1.1 - 0.02), plan.test, MeasuringUnit::M1G, *top)),
            "");
  // The bound is 10 % above the larger of the two voltages. With a range top of 72.50 V, for
  // instance, it would be 79.75 V and not 76.23 V. The message names both voltages, the range top
  // as printed.
  EXPECT_EQ(formats::refusalText(
                checkMeasured(text(high * 1.1 + 0.02), plan.test, MeasuringUnit::M1G, *top)),
            "measured " + text(high * 1.1 + 0.02) +
                " is more than 10 % above both the unit's test voltage (69.3 V) and the top of "
                "the row's range (" +
                top->shown.high + " V)");
  // A small row: 10 % above the unit's test voltage.
  EXPECT_EQ(formats::refusalText(checkMeasured("76.2", plan.test, MeasuringUnit::M1G, rows[1])),
            "");
  EXPECT_NE(formats::refusalText(checkMeasured("76.3", plan.test, MeasuringUnit::M1G, rows[1])),
            "");
}

TEST(Assessment, CountsRowsAndGivesTheVerdictsOfUnitsAndPlan) {
  const TestPlan plan = workedPlan();
  const std::vector<SheetRow> m1 = sheetRows(plan.units[0]);
  const std::vector<SheetRow> m1g = sheetRows(plan.units[1]);
  const SheetRow& r75 = rowAt(m1, "+75.0");
  const SheetRow& r0 = rowAt(m1, "+0.0");
  // The spreadsheet dropped the plus signs and trailing zeros.
  const std::string resaved =
      "Zone 1 phase,75,,50," + r75.shown.low + "," + r75.shown.high + ",50\n";
  // Records need not follow the sheet's order, and rows left out count as not tested. A blank
  // reading on the untestable -15.0 row is accepted, while 0.5 V on the ground row lies below its
  // range and fails.
  const std::string csv = kHeader + resaved + line("Zone 1 phase", m1.front(), "") +
                          line("Zone 1 phase", r0, "13.0") + line("Zone 1 ground", m1g[3], "0.5");
  const PlanResult result =
      formats::assessResults(plan, formats::readResultsCsv(csv, "results.csv"), "results.csv");
  ASSERT_EQ(result.units.size(), 2u);
  const UnitResult& u1 = result.units[0];
  EXPECT_EQ(u1.counts.passed, 2);
  EXPECT_EQ(u1.counts.failed, 0);
  EXPECT_EQ(u1.counts.notTestable, 2);
  EXPECT_EQ(u1.counts.notTested, 9);
  // Two rows passed, nine rows the unit requires were not tested.
  EXPECT_EQ(u1.verdict, Outcome::Incomplete);
  // Required rows are the 13 of the sheet less the two untestable ends; of these only +0.0 and
  // +75.0 have a reading.
  EXPECT_EQ(u1.counts.required, 11);
  EXPECT_EQ(u1.counts.requiredTested, 2);
  const UnitResult& u2 = result.units[1];
  EXPECT_EQ(u2.counts.failed, 1);
  // One failed row decides the verdict even though other rows of the unit are untested: Fail
  // outranks Incomplete, for the unit and then for the plan.
  EXPECT_EQ(u2.verdict, Outcome::Fail);
  EXPECT_EQ(result.verdict, Outcome::Fail);
  EXPECT_EQ(result.counts.passed, 2);
  EXPECT_EQ(result.counts.failed, 1);
  EXPECT_EQ(result.counts.notTested, u1.counts.notTested + u2.counts.notTested);
  // The row's source line is kept for the report.
  EXPECT_EQ(u1.rows[6].sheet.shown.alpha, "+75.0");
  // Results stand in sheet order, not file order: +75.0 is the seventh row of the sheet but the
  // first record of the file, directly below the header.
  EXPECT_EQ(u1.rows[6].resultsLine, 2);

  // A unit with nothing tested does not pass.
  const PlanResult blank = blankResults(plan);
  EXPECT_EQ(blank.units[0].verdict, Outcome::Incomplete);
  EXPECT_EQ(blank.units[0].counts.notTested, 11);
  EXPECT_EQ(blank.verdict, Outcome::Incomplete);
}

TEST(Assessment, RefusesARowThatIsNotThePlansWithItsLine) {
  const TestPlan plan = workedPlan();
  const std::vector<SheetRow> m1 = sheetRows(plan.units[0]);
  const SheetRow& r75 = rowAt(m1, "+75.0");
  // Each copy departs from the plan's row in one printed field, so the refusal can only come from
  // that field.
  SheetRow moved = r75;
  moved.shown.alpha = "+77.0";
  SheetRow changed = r75;
  changed.shown.low = "47.10";
  SheetRow withBeta = r75;
  withBeta.shown.beta = "+105.0";
  const std::string good = kHeader + line("Zone 1 phase", m1[1], "1");
  const struct {
    std::string csv;
    std::string message;
  } cases[] = {
      {good + line("Zone 3", r75, "50"), "results.csv:3: unit \"Zone 3\" is not in the plan"},
      {good + line("Zone 1 phase", moved, "50"),
       "results.csv:3: Zone 1 phase has no row at alpha +77.0: the sheet was made from other "
       "settings"},
      {good + line("Zone 1 phase", changed, "50"),
       "results.csv:3: Zone 1 phase at alpha +75.0 reads nominal 50.00, range 47.10 - 52.19 "
       "where the plan gives nominal 50.00, range 47.22 - 52.19: the sheet was made from other "
       "settings"},
      {good + line("Zone 1 phase", withBeta, "50"),
       "results.csv:3: Zone 1 phase at alpha +75.0 reads"},
      {good + line("Zone 1 phase", r75, "50") + line("Zone 1 phase", r75, "51"),
       "results.csv:4: Zone 1 phase at alpha +75.0 is given again (first at line 3)"},
      {good + line("Zone 1 phase", r75, "x"),
       "results.csv:3: Zone 1 phase at alpha +75.0: measured x is not a number"},
      {good + line("Zone 1 phase", m1.front(), "0.1"),
       "results.csv:3: Zone 1 phase at alpha -15.0 is not testable (nominal 0.00 V)"},
      // What the file holds is echoed on one line, its control characters
      // escaped.
      {good + line("\"Zone 1\nphase\"", r75, "50"),
       "results.csv:3: unit $'Zone 1\\nphase' is not in the plan"},
      {"unit,alpha,beta,nominal,low,high,measured,measured-at\n" +
           line("Zone 1 phase", r75, "50,02.01.2027 09:14"),
       "results.csv:2: Zone 1 phase at alpha +75.0: measured-at \"02.01.2027 09:14\" is not a "
       "date and time: use the form 2027-01-02T09:14:05+01:00"},
      {good + line("Zone 1 phase", r75, "\"4\x1B[2J\r\""),
       "results.csv:3: Zone 1 phase at alpha +75.0: measured $'4\\e[2J\\r' is not a number"},
  };
  for (const auto& c : cases) {
    const std::string message = refusal(plan, c.csv);
    // The expected text is a prefix, so a case may leave out the end of a long message; the whole
    // message is printed when the comparison fails.
    EXPECT_EQ(message.substr(0, c.message.size()), c.message) << message;
  }
}

TEST(Assessment, ALineThatDoesNotFitThePlanIsRefusedAsData) {
  // What is wrong and what its words need, with no words made here: the
  // results reader words it, for its file.
  const TestPlan plan = workedPlan();
  const std::vector<SheetRow> m1 = sheetRows(plan.units[0]);
  const SheetRow& r75 = rowAt(m1, "+75.0");
  SheetRow changed = r75;
  changed.shown.high = "52.20";
  const std::string good = kHeader + line("Zone 1 phase", m1[1], "1");
  const struct {
    std::string csv;
    ResultsFault fault;
    int line;
  } cases[] = {
      {good + line("Zone 3", r75, "50"), ResultsFault::UnitNotInPlan, 3},
      {good + line("Zone 1 phase", changed, "50"), ResultsFault::OtherPrintedValues, 3},
      {good + line("Zone 1 phase", r75, "50") + line("Zone 1 phase", r75, "51"),
       ResultsFault::GivenAgain, 4},
      {good + line("Zone 1 phase", r75, "-3"), ResultsFault::MeasuredRefused, 3},
      {good + line("Zone 1 phase", m1.front(), "0.1"), ResultsFault::NotTestable, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.csv);
    const auto matched = matchResults(plan, formats::readResultsCsv(c.csv, "results.csv").lines);
    // get_if gives null when the lines matched, so the assertion also catches a faulty file that
    // was accepted. The pointer refers into matched, which therefore has to be a named variable.
    const auto* refused = std::get_if<ResultsRefusal>(&matched);
    ASSERT_NE(refused, nullptr);
    EXPECT_EQ(refused->fault, c.fault);
    EXPECT_EQ(refused->given.line, c.line);
    switch (c.fault) {
      case ResultsFault::UnitNotInPlan:
        EXPECT_EQ(refused->given.unit, "Zone 3");
        EXPECT_EQ(refused->unitNames, (std::vector<std::string>{"Zone 1 phase", "Zone 1 ground"}));
        break;
      case ResultsFault::OtherPrintedValues:
        EXPECT_EQ(refused->given.high, "52.20");
        // given holds what the file says and shown what the plan prints; a message needs both to
        // set them side by side.
        EXPECT_EQ(refused->shown.high, "52.19");
        break;
      case ResultsFault::GivenAgain:
        EXPECT_EQ(refused->firstLine, 3);
        break;
      case ResultsFault::MeasuredRefused:
        EXPECT_EQ(refused->measured.fault, MeasuredFault::Negative);
        EXPECT_EQ(refused->measured.text, "-3");
        break;
      // NotTestable is the only fault in the cases without a label of its own. A new case with
      // another fault would land here and be checked for a nominal of 0.00.
      default:
        EXPECT_EQ(refused->shown.nominal, "0.00");
    }
  }
  // The value a reader refuses says why, and what the limit is.
  const MeasuredEntry high =
      checkMeasured("500", plan.test, MeasuringUnit::M1G, rowAt(sheetRows(plan.units[1]), "+75.1"));
  ASSERT_TRUE(high.refusal);
  EXPECT_EQ(high.refusal->fault, MeasuredFault::FarAboveRange);
  EXPECT_EQ(high.refusal->text, "500");
  // The refusal carries the unit's test voltage itself, not the bound of 76.23 V that the 10 %
  // allowance makes of it.
  EXPECT_FLOAT_EQ(high.refusal->limit, 69.3);
  EXPECT_FALSE(high.volts);
}

}  // namespace
}  // namespace tvx
