/*
 * Writes the results as CSV in the layout that readResultsCsv accepts. The style settles the
 * separator and the decimal sign together, and the plan settles whether the columns for loops and
 * shots are there. Each row puts its measured text into one of three columns, according to its
 * kind of test.
 */
#include "formats/results_text.h"

#include <algorithm>

#include "formats/csv.h"

namespace tvx::formats {

namespace {

// The reverse of withPoint in the reader. A decimal comma needs no quoting, since the separator is
// ";" in that style.
std::string number(std::string text, formats::CsvStyle style) {
  if (style == formats::CsvStyle::DecimalComma) std::replace(text.begin(), text.end(), '.', ',');
  return text;
}

// The loop, the shot, its voltage, and the answer of a shot or the time of
// the timing shot.
void appendTestColumns(std::string& out, const RowResult& r, char separator,
                       formats::CsvStyle style) {
  const SheetRow& sheet = r.sheet;
  const bool shot = sheet.test != RowTest::Reading;
  const std::string volts = !shot                            ? ""
                            : sheet.shot.notPossible.empty() ? number(sheet.shot.volts, style)
                                                             : std::string(formats::kNotPossible);
  // Five fields go out even when empty, to keep the columns aligned. A timing shot without a loop,
  // at 69.3 V and 0.42 s, gives ";;time;69,3;;0,42" under DecimalComma.
  const std::string fields[] = {
      formats::csvField(sheet.loop, separator), std::string(shotColumnText(sheet)), volts,
      sheet.test == RowTest::Shot ? r.measured.text : "",
      sheet.test == RowTest::Timing ? number(r.measured.text, style) : ""};
  for (const std::string& field : fields) out += separator + field;
}

}  // namespace

std::string resultsCsv(const PlanResult& result, formats::CsvStyle style) {
  const char separator = style == formats::CsvStyle::DecimalComma ? ';' : ',';
  // A plan without loops, check shots and timers gets the file it always
  // had.
  const bool tests = asksBeyondReadings(*result.plan);
  // The same flag governs header and rows, 13 columns or 8. result.plan is dereferenced above
  // without a check, so it must be set.
  const std::size_t columns = tests ? std::size(formats::kSheetColumns) : formats::kReadingColumns;
  std::string out;
  for (std::size_t i = 0; i < columns; ++i) {
    if (!out.empty()) out += separator;
    out += formats::kSheetColumns[i];
  }
  out += "\r\n";
  for (const UnitResult& unit : result.units) {
    const std::string name = formats::csvField(unit.unit->name, separator);
    for (const RowResult& r : unit.rows) {
      const core::RowTexts& t = r.sheet.shown;
      // For a shot the measured column stays empty; appendTestColumns writes its answer under
      // operated or trip-time.
      const std::string fields[] = {
          t.alpha,   t.beta.value_or(""),
          t.nominal, t.low,
          t.high,    r.sheet.test == RowTest::Reading ? r.measured.text : ""};
      out += name;
      for (const std::string& field : fields) out += separator + number(field, style);
      out += separator + r.measuredAt;
      if (tests) appendTestColumns(out, r, separator, style);
      out += "\r\n";
    }
  }
  return out;
}

}  // namespace tvx::formats
