/*
 * Lays out what is to be tested on a unit as one flat list of rows. sheetRows turns the written
 * table rows into texts and marks the required ones; unitSheet repeats that table for each fault
 * loop, then adds the check shots and the timing shot the plan asks for. The rows are copies, so a
 * change for one loop does not reach the next.
 */
#include "core/unit_sheet.h"

#include <algorithm>

#include "core/number_format.h"
#include "core/test_rows.h"

namespace tvx {
inline namespace core {

std::vector<SheetRow> sheetRows(const PlanUnit& unit) {
  const UnitSettings& s = unit.checked.settings;
  std::vector<SheetRow> out;
  for (const TestRow& row : buildTableRows(s)) {
    if (!row.written) continue;
    SheetRow sheet;
    sheet.row = row;
    sheet.shown = rowTexts(row, s.angleReference);
    // Compared as printed text, so "+20" does not match "+20.0". A list that is present but empty
    // makes no row required; without a list the default of true stands.
    if (unit.requiredAlphas)
      sheet.required =
          std::any_of(unit.requiredAlphas->begin(), unit.requiredAlphas->end(),
                      [&](const std::string& alpha) { return alpha == sheet.shown.alpha; });
    out.push_back(std::move(sheet));
  }
  return out;
}

std::vector<SheetRow> unitSheet(const PlanUnit& unit, const TestIdentity& test) {
  const UnitSettings& s = unit.checked.settings;
  const std::vector<SheetRow> table = sheetRows(unit);
  const ShotLimit limit = shotLimit(test, s.unitKind);
  std::vector<std::string> loops = unit.loops;
  // One empty name lets a unit without named loops pass once through the loop below.
  if (loops.empty()) loops.emplace_back();
  std::vector<SheetRow> out;
  for (const std::string& loop : loops) {
    for (SheetRow r : table) {
      r.loop = loop;
      // Tested with the check shots instead, the readings are not waited for.
      r.required = r.required && unit.ramp;
      out.push_back(std::move(r));
    }
    if (unit.checkMargin) {
      for (const SheetRow& r : table) {
        // Reads the table's own flag, not the copy cleared above, so the shots are still added
        // with ramp = false. A row whose nominal voltage prints as zero gets none.
        if (!r.required || decimalValue(r.shown.nominal).value_or(0) == 0) continue;
        for (const CheckShot& shot : checkShots(r.shown, *unit.checkMargin, limit)) {
          SheetRow row = r;
          row.loop = loop;
          row.test = RowTest::Shot;
          row.shot = shot;
          out.push_back(std::move(row));
        }
      }
    }
    if (unit.timing) {
      SheetRow row;
      row.row = buildReachRow(s);
      row.shown = rowTexts(row.row, s.angleReference);
      row.loop = loop;
      row.test = RowTest::Timing;
      row.shot.volts =
          shownMask(timingShotVolts(s, static_cast<float>(unit.timing->fraction)), "###.##");
      // Compares the voltage as printed, to two decimals. A voltage equal to the limit is allowed;
      // one above it keeps its row and carries the reason.
      if (*decimalValue(row.shot.volts) > limit.volts)
        row.shot.notPossible = "not possible: " + row.shot.volts + " V is above " + limit.words;
      row.band = unit.timing->band;
      out.push_back(std::move(row));
    }
  }
  return out;
}

std::string_view shotColumnText(const SheetRow& row) {
  switch (row.test) {
    case RowTest::Reading:
      return "";
    case RowTest::Shot:
      return shotName(row.shot.kind);
    case RowTest::Timing:
      return "time";
  }
  return "";
}

}  // namespace core
}  // namespace tvx
