/*
 * Writes a plan's results as CSV: the header, then one line for each row of each unit, in their
 * order. The style picks the separator and the decimal sign together, so a decimal comma can't
 * split a cell.
 */
#include "plan/results_text.h"

#include <algorithm>

#include "cli/csv_field.h"

namespace tvx::plan {

namespace {

std::string number(std::string text, CsvStyle style) {
  if (style == CsvStyle::DecimalComma) std::replace(text.begin(), text.end(), '.', ',');
  return text;
}

}  // namespace

std::string resultsCsv(const PlanResult& result, CsvStyle style) {
  const char separator = style == CsvStyle::DecimalComma ? ';' : ',';
  std::string out;
  for (std::string_view column : kSheetColumns) {
    if (!out.empty()) out += separator;
    out += column;
  }
  out += "\r\n";
  for (const UnitResult& unit : result.units) {
    const std::string name = cli::csvField(unit.unit->name, separator);
    for (const RowResult& r : unit.rows) {
      const cli::RowTexts& t = r.sheet.shown;
      // The order must follow the header's columns between the name and the time. An absent beta
      // leaves an empty cell, which keeps the later ones in place.
      const std::string fields[] = {t.alpha, t.beta.value_or(""), t.nominal, t.low,
                                    t.high,  r.measured.text};
      out += name;
      for (const std::string& field : fields) out += separator + number(field, style);
      out += separator + r.measuredAt;
      out += "\r\n";
    }
  }
  return out;
}

}  // namespace tvx::plan
