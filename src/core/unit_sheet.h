#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "core/check_shots.h"
#include "core/test_plan.h"
#include "core/value_texts.h"
#include "core/zone_time.h"

namespace tvx {
inline namespace core {

// A row of a unit's sheet: a written table row and the texts the table
// prints for it.
// What a row of a sheet asks: the operate voltage of a table row, a check
// shot at a table row's angle (operated or not), or the zone's trip time.
enum class RowTest { Reading, Shot, Timing };

struct SheetRow {
  TestRow row;
  RowTexts shown;
  // Whether the unit's verdict waits for this row; a row the plan does not
  // require may still take a value, which is assessed like any other.
  bool required = true;
  // The fault loop; empty for the one loop of a unit that names none.
  std::string loop;
  RowTest test = RowTest::Reading;
  // A check shot's kind and voltage; the timing shot's voltage (its kind
  // unused). Either may be not possible.
  CheckShot shot;
  TimeBand band;  // the timing shot's
};

// The written rows of the unit's table, in table order.
std::vector<SheetRow> sheetRows(const PlanUnit& unit);

// Everything the sheet asks of a unit, loop by loop in the plan's order: the
// table's rows, then the check shots (V1 and V2 at each testable row), then
// the timing shot.
std::vector<SheetRow> unitSheet(const PlanUnit& unit, const TestIdentity& test);

// "V1", "V2", "time", or empty for a reading, as the results file names the
// shot.
std::string_view shotColumnText(const SheetRow& row);

}  // namespace core
}  // namespace tvx
