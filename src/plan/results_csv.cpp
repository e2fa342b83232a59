/*
 * Reads results from CSV text into lines of cells, kept as text with a decimal point. The header's
 * separator sets the style, which governs how the numbers of each later row are read. The header
 * also fixes the column count, which a row that isn't blank must match once its spare empty cells
 * are dealt with. Each result keeps the line number of its row.
 */
#include "plan/results_csv.h"

#include <algorithm>

#include "plan/csv_records.h"
#include "plan/decimal_text.h"
#include "plan/one_line.h"
#include "platform/shown_name.h"

namespace tvx::plan {

namespace {

bool blank(const Record& r) {
  return std::all_of(r.fields.begin(), r.fields.end(),
                     [](const std::string& f) { return f.find_first_not_of(" \t") == f.npos; });
}

// With DecimalComma "1,25" becomes "1.25"; in the other style a comma stays as it is.
std::string withPoint(std::string text, CsvStyle style) {
  if (style == CsvStyle::DecimalComma) std::replace(text.begin(), text.end(), ',', '.');
  return withoutBlanks(text);
}

}  // namespace

ResultsFile readResultsCsv(std::string_view text, std::string_view fileName) {
  RecordReader reader(text, fileName);
  ResultsFile out;
  const char separator = reader.separatorOfHeader();
  out.style = separator == ';' ? CsvStyle::DecimalComma : CsvStyle::Comma;

  std::string expected;
  for (std::string_view column : kSheetColumns) {
    if (!expected.empty()) expected += separator;
    expected += column;
  }
  if (reader.done()) reader.fail(1, "the file is empty: expected the header " + expected);
  Record header = reader.next(separator);
  // A file written before the readings had their times has no measured-at.
  constexpr std::size_t kUntimed = std::size(kSheetColumns) - 1;
  // Stops at the untimed width, so an untimed header with an empty cell to its right still counts
  // as untimed, while a filled measured-at stays.
  while (header.fields.size() > kUntimed && withoutBlanks(header.fields.back()).empty())
    header.fields.pop_back();
  const std::size_t columns = header.fields.size();
  bool same = columns == kUntimed || columns == std::size(kSheetColumns);
  for (std::size_t i = 0; same && i < columns; ++i)
    same = withoutBlanks(header.fields[i]) == kSheetColumns[i];
  if (!same)
    reader.fail(header.line, "the header is not " + expected +
                                 " as the sheet has it (measured-at may be left out)");

  while (!reader.done()) {
    Record r = reader.next(separator);
    // Skipped before the count, so a row of bare separators is no error.
    if (blank(r)) continue;
    // A spreadsheet may keep empty columns to the right.
    while (r.fields.size() > columns && withoutBlanks(r.fields.back()).empty()) r.fields.pop_back();
    // ... or drop an empty last cell.
    if (columns > kUntimed && r.fields.size() == kUntimed) r.fields.emplace_back();
    // The cells are indexed below without another check, so the count must be settled here.
    if (r.fields.size() != columns)
      reader.fail(r.line, "has " + std::to_string(r.fields.size()) + " fields, not the " +
                              std::to_string(columns) + " of the header");
    const auto& f = r.fields;
    std::string measuredAt = columns > kUntimed ? f[kUntimed] : "";
    // A cell of blanks ends empty: the first erase clears it, and in the second npos + 1 wraps to
    // 0.
    measuredAt.erase(0, measuredAt.find_first_not_of(" \t"));
    measuredAt.erase(measuredAt.find_last_not_of(" \t") + 1);
    out.lines.push_back({r.line, withoutBlanks(f[0]), withPoint(f[1], out.style),
                         withPoint(f[2], out.style), withPoint(f[3], out.style),
                         withPoint(f[4], out.style), withPoint(f[5], out.style),
                         withPoint(f[6], out.style), measuredAt});
  }
  return out;
}

}  // namespace tvx::plan
