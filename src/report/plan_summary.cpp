/*
 * Writes a plan as plain text: the relay and the test first, then a block for each unit. A unit's
 * block is put together from the table's heading lines, the conversion lines, the range report, a
 * count of its rows and a summary of its loops, check shots and zone time. The plan itself stays
 * as it is; the one setting changed for the output is changed on a copy.
 */
#include "report/plan_summary.h"

#include <algorithm>

#include "core/assessment.h"
#include "core/measuring_unit.h"
#include "core/number_format.h"
#include "core/value_texts.h"
#include "formats/range_report.h"
#include "report/heading_lines.h"

namespace tvx::report {

namespace {

std::string indented(const std::string& lines) {
  std::string out;
  std::size_t at = 0;
  while (at < lines.size()) {
    const std::size_t end = lines.find('\n', at);
    // Without a final line feed `end` is npos, and the length then reaches past the text, so
    // substr takes what is left. Each line written gets its own line feed either way.
    out += "  " + lines.substr(at, end - at) + "\n";
    if (end == std::string::npos) break;
    at = end + 1;
  }
  return out;
}

std::string formName(core::GroundForm form) {
  switch (form) {
    case core::GroundForm::KeFactor:
      return "kE magnitude and angle";
    case core::GroundForm::ResistanceReactanceRatios:
      return "RE/RL and XE/XL";
    case core::GroundForm::K0:
      // Leaves the switch for the return below it, which gives the function a value on every path.
      break;
  }
  return "K0 and ΘZ0";
}

// What the unit is tested for beside its readings: the loops, the check
// shots and the zone time.
std::string unitTestsSummary(const core::PlanUnit& unit, const core::TestIdentity& test) {
  std::string out;
  if (!unit.loops.empty()) {
    std::string loops;
    for (const std::string& l : unit.loops) loops += (loops.empty() ? "" : ", ") + l;
    out += "  Loops: " + loops + "\n";
  }
  const std::vector<core::SheetRow> sheet = core::unitSheet(unit, test);
  // At least 1, because the shot counts are divided by it. The sheet's shots are counted over all
  // loops: 24 shots in a unit of three loops are written as 8 per loop.
  const std::size_t loops = std::max<std::size_t>(1, unit.loops.size());
  if (unit.checkMargin) {
    int shots = 0, notPossible = 0;
    for (const core::SheetRow& r : sheet) {
      if (r.test != core::RowTest::Shot) continue;
      ++shots;
      // An empty text means that the shot can be made; the comparison adds 0 or 1.
      notPossible += !r.shot.notPossible.empty();
    }
    out += "  Check shots " + core::trimmedDecimals(*unit.checkMargin, 2) +
           " % outside each testable row's range: " + std::to_string(shots / loops) +
           (loops > 1 ? " per loop" : "") + ", " + std::to_string(notPossible / loops) +
           " of them not possible" + (unit.ramp ? "" : "; the readings are not required") + "\n";
  }
  for (const core::SheetRow& r : sheet) {
    if (r.test != core::RowTest::Timing) continue;
    out += "  Zone time " + core::secondsText(unit.timing->timerMicros) + " s, " +
           unit.timing->toleranceText + ": " + core::secondsText(r.band.lowMicros) + " to " +
           core::secondsText(r.band.highMicros) + " s; timing shot " + r.shot.volts +
           " V at alpha " + r.shown.alpha + " (" + core::trimmedDecimals(unit.timing->fraction, 3) +
           " of the reach)" + (r.shot.notPossible.empty() ? "" : ", " + r.shot.notPossible) + "\n";
    // The first timing row speaks for the unit, so the line is written once however many timing
    // rows the sheet has.
    break;
  }
  return out;
}

std::string unitSummary(const core::PlanUnit& unit, int number, const core::TestIdentity& test) {
  const UnitSettings& s = unit.checked.settings;
  std::string out = "Unit " + std::to_string(number) + ": " + unit.name + " (" +
                    std::string(core::menuName(s.unitKind)) + ")\n";
  for (const std::string& line : headingLines(s)) out += line.empty() ? "\n" : "  " + line + "\n";
  std::vector<std::string> conversions = conversionLines(unit);
  // The list is never empty here, because conversionLines() adds the pull-back on every call and
  // adds it last.
  conversions.pop_back();  // `range` gives the pull-back below
  for (const std::string& line : conversions) out += "  " + line + "\n";
  // The chosen current as `range` shows a given one.
  core::CheckedSettings chosen = unit.checked;
  // Set on the copy alone: the unit's own flag is still needed below, to say that the current is
  // the recommended one.
  chosen.currentGiven = true;
  out += indented(formats::rangeReport(chosen));
  if (!unit.checked.currentGiven) out += "  (the plan gives no current: the recommended one)\n";
  const std::vector<core::SheetRow> rows = core::sheetRows(unit);
  // Each row is assessed with an empty reading, so the count tells what can be tested at all,
  // whatever has been measured.
  int notTestable = 0;
  for (const core::SheetRow& r : rows)
    notTestable += core::assessRow(r, {}).verdict == core::Verdict::NotTestable;
  out += "  Rows: " + std::to_string(rows.size()) + ", of them " + std::to_string(notTestable) +
         " not testable (nominal 0.00 V)\n";
  out += unitTestsSummary(unit, test);
  return out;
}

}  // namespace

// The reach and the K0 line appear only where the plan has a primary reach or a ground factor to
// convert. The pull-back has to stay the last entry, since unitSummary() drops the last one.
std::vector<std::string> conversionLines(const core::PlanUnit& unit) {
  const UnitSettings& s = unit.checked.settings;
  std::vector<std::string> out;
  if (unit.primary) {
    out.push_back("Reach from " + core::trimmedDecimals(unit.primary->primaryOhms, 4) +
                  " primary ohms: " + core::trimmedDecimals(unit.primary->secondaryOhms, 4) +
                  " secondary ohms, set " + core::shownMask(s.reach, "###.##"));
  }
  if (unit.ground) {
    out.push_back("From " + formName(unit.ground->form) + ": K0 " +
                  core::trimmedDecimals(unit.ground->k0, 4) + ", set " +
                  core::shownMask(s.k0, "#.#") + "; ΘZ0 " +
                  core::trimmedDecimals(unit.ground->thetaZ0, 4) + " degrees, set " +
                  core::shownMask(s.thetaZ0, "##"));
  }
  // The setting is a fraction: 0.05 stands for 5 %.
  out.push_back("Reach pull-back = " + core::shownMask(100.0f * s.pullBack, "##.##") + " %");
  return out;
}

std::string planSummary(const core::TestPlan& plan, const std::string& planName) {
  const core::RelayIdentity& r = plan.relay;
  std::string out = "Plan " + planName + ": " + std::to_string(plan.units.size()) +
                    (plan.units.size() == 1 ? " unit\n" : " units\n");
  out += "Relay: " + r.station + ", " + r.bay + "; " + r.model + " serial " + r.serial +
         ", setting group " + r.settingGroup + "\n";
  if (r.ctRatio) out += "CT ratio " + *r.ctRatio + ", VT ratio " + *r.vtRatio + "\n";
  out += "Test: " + plan.test.date + ", " + plan.test.tester + ", " + plan.test.testSet + "\n";
  if (plan.test.voltageLimit)
    out += "Test set voltage limit: " +
           core::plainNumber(static_cast<float>(*plan.test.voltageLimit)) +
           " V (a measured value above it is refused)\n";
  int number = 0;
  for (const core::PlanUnit& unit : plan.units) {
    // The empty line goes before each unit, so the first is set off from the relay and the test
    // and the text does not end with one.
    out += '\n';
    out += unitSummary(unit, ++number, plan.test);
  }
  return out;
}

}  // namespace tvx::report
