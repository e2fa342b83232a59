#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/assessment.h"

namespace tvx::formats {

// Beside a results file, the history of every value stored, corrected or
// cleared at the bench, one line per change in the order made: when (local
// ISO 8601 with the UTC offset), the unit, alpha as printed, the value
// before and the value after (empty: not tested). A line is on the disk
// before the results file that holds its change; a change the results file
// could not take is followed at once by its undoing, with the same time.
inline constexpr std::string_view kHistoryColumns[] = {"at", "unit", "alpha", "old", "new"};
// After them, in the history of a plan with loops, check shots or timers,
// the row's loop and shot as the results file names them; a line of a
// reading of a unit without loops leaves them out.
inline constexpr std::string_view kHistoryTestColumns[] = {"loop", "shot"};

struct ResultsHistory {
  std::vector<HistoryLine> lines;
  // The bytes up to the end of the last whole line; a line without its line
  // end (cut short by a power loss) is no change and is not counted.
  std::uintmax_t completeBytes = 0;
};

// "RESULTS.history.csv" beside "RESULTS.csv"; any other name gains
// ".history.csv".
std::string historyPathFor(const std::string& resultsPath);

// The header line and one change as the file holds them, with CR LF.
std::string historyHeader(bool withTests = false);
std::string historyLineText(const HistoryLine& change);

// Throws core::Failure (Refused) naming the line of a file that is not a history.
ResultsHistory readHistoryCsv(std::string_view text, std::string_view fileName);

}  // namespace tvx::formats
