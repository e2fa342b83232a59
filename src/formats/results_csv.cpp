/*
 * Turns the text of a filled-in sheet into one ResultsLine per row. The header's separator settles
 * the style, the header is checked against kSheetColumns, and then each record is padded to the
 * full set of columns and copied field by field. Values stay text, with a decimal point; whether
 * they are numbers or fit the plan is not judged here. The first record with a wrong number of
 * fields is refused through the reader, with its line.
 */
#include "formats/results_csv.h"

#include <algorithm>

#include "core/blanks.h"
#include "core/number_format.h"
#include "formats/csv.h"
#include "formats/one_line.h"
#include "platform/shown_name.h"

namespace tvx::formats {

namespace {

bool blank(const Record& r) {
  return std::all_of(r.fields.begin(), r.fields.end(),
                     [](const std::string& f) { return f.find_first_not_of(kBlanks) == f.npos; });
}

// Under DecimalComma "69,3" becomes "69.3", so the lines handed on spell numbers one way whichever
// style the file had. Text that is no number passes through for a later refusal to quote.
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

  // The columns of every sheet; a plan with loops, shots or timers adds its
  // own after them.
  std::string expected;
  for (std::size_t i = 0; i < kReadingColumns; ++i) {
    if (!expected.empty()) expected += separator;
    expected += kSheetColumns[i];
  }
  if (reader.done()) reader.fail(1, "the file is empty: expected the header " + expected);
  Record header = reader.next(separator);
  // A file written before the readings had their times has no measured-at,
  // and one of a plan without loops, shots and timers no columns after it.
  while (header.fields.size() > kFirstColumns && withoutBlanks(header.fields.back()).empty())
    header.fields.pop_back();
  const std::size_t columns = header.fields.size();
  // The count is tested first, so the loop cannot index past kSheetColumns. A header may stop
  // anywhere from the 7th to the 13th column: one ending at loop, the 9th, is accepted.
  bool same = columns >= kFirstColumns && columns <= std::size(kSheetColumns);
  for (std::size_t i = 0; same && i < columns; ++i)
    same = withoutBlanks(header.fields[i]) == kSheetColumns[i];
  if (!same)
    reader.fail(header.line, "the header is not " + expected +
                                 " as the sheet has it (measured-at may be left out)");

  while (!reader.done()) {
    Record r = reader.next(separator);
    if (blank(r)) continue;
    // A spreadsheet may keep empty columns to the right, or drop empty ones.
    while (r.fields.size() > columns && withoutBlanks(r.fields.back()).empty()) r.fields.pop_back();
    if (r.fields.size() < kFirstColumns || r.fields.size() > columns)
      reader.fail(r.line, "has " + std::to_string(r.fields.size()) + " fields, not the " +
                              std::to_string(columns) + " of the header");
    // A row may be shorter than the header, down to 7 fields. Padding to 13 makes f[7] to f[12]
    // exist, empty where the file had nothing.
    r.fields.resize(std::size(kSheetColumns));
    const auto& f = r.fields;
    ResultsLine line;
    line.line = r.line;
    line.unit = withoutBlanks(f[0]);
    line.alpha = withPoint(f[1], out.style);
    line.beta = withPoint(f[2], out.style);
    line.nominal = withPoint(f[3], out.style);
    line.low = withPoint(f[4], out.style);
    line.high = withPoint(f[5], out.style);
    line.measured = withPoint(f[6], out.style);
    line.measuredAt = withoutBlanks(f[7]);
    line.loop = withoutBlanks(f[8]);
    line.shot = withoutBlanks(f[9]);
    line.shotVolts = withoutBlanks(f[10]) == kNotPossible ? std::string(kNotPossible)
                                                          : withPoint(f[10], out.style);
    line.operated = withoutBlanks(f[11]);
    line.tripTime = withPoint(f[12], out.style);
    out.lines.push_back(std::move(line));
  }
  return out;
}

}  // namespace tvx::formats
