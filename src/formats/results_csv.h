#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "core/assessment.h"
#include "core/failure.h"

namespace tvx::formats {

// The sheet's columns, in order; the results file is the sheet with the
// measured column filled in, and each reading's local date and time (ISO
// 8601 with the UTC offset) in measured-at. A file without measured-at (one
// written before it, or by hand) is read too.
// After them, for the fault loops, the check shots and the zone time: the
// loop (empty for a unit's one unnamed loop), the shot ("V1", "V2", "time";
// empty for a reading), the shot's voltage (or "not possible"), whether the
// unit operated ("yes", "no") and the trip time in seconds. A file that ends
// before them (one written before they were, or by hand) is read too.
inline constexpr std::string_view kSheetColumns[] = {
    "unit",        "alpha", "beta", "nominal",    "low",      "high",     "measured",
    "measured-at", "loop",  "shot", "shot-volts", "operated", "trip-time"};
// The columns every results file has, and those of a plan without loops,
// check shots and timers.
inline constexpr std::size_t kFirstColumns = 7;
inline constexpr std::size_t kReadingColumns = 8;

using core::kNotPossible;

// The two spellings a spreadsheet saves: "," between fields and "." in
// numbers, or ";" between fields and "," in numbers.
enum class CsvStyle { Comma, DecimalComma };

using core::ResultsLine;

struct ResultsFile {
  CsvStyle style = CsvStyle::Comma;
  std::vector<ResultsLine> lines;
};

// Reads the header and the rows, in either style (told by the header's
// separator). Quoted fields, CR LF line ends, a leading byte-order mark and
// empty lines are taken as a spreadsheet writes them.
// Throws core::Failure (Refused), its message one line, "FILE:LINE: what is
// wrong".
ResultsFile readResultsCsv(std::string_view text, std::string_view fileName);

}  // namespace tvx::formats
