#pragma once
#include <string>
#include <vector>

#include "core/assessment.h"

namespace tvx::record {

// The loops a unit's page shows one at a time: the plan's, or the one
// unnamed loop of a unit that names none.
std::vector<std::string> pageLoops(const core::PlanUnit& unit);

// The rows of one loop, as indices into the unit's rows, in their order.
std::vector<int> loopRows(const core::UnitResult& unit, const std::string& loop);

// The verdicts of those rows counted as a unit's are.
core::Counts rowCounts(const core::UnitResult& unit, const std::vector<int>& rows);

// What a check shot or the timing shot shows where a reading has its
// nominal voltage and its range: "V1 45.80" and "must operate", "V2 53.76"
// and "must not operate", "24.85 V" and "0.290 - 0.310 s"; a shot that is
// not possible says so.
struct ShotColumns {
  std::string nominal;
  std::string range;
};
ShotColumns shotColumns(const core::SheetRow& row);

// The entry line's question for a row.
std::string entryPrompt(const core::RowResult& row);

// The longest entry a row takes: a trip time may be typed as "t = 0.3125 s".
std::size_t entryLength(const core::SheetRow& row, std::size_t readingLength);

}  // namespace tvx::record
