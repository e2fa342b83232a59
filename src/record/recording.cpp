#include "record/recording.h"

#include <string>
#include <utility>

#include "core/failure.h"
#include "formats/results_refusals.h"
#include "formats/results_text.h"

namespace tvx::record {

namespace {

// Rows the plan does not require are visited only when asked for.
bool untested(const core::RowResult& row) {
  return row.verdict == core::Verdict::NotTested && row.sheet.required;
}

// Whoever keeps the file with decimal commas types them too; a point is
// still taken. The value is kept with a point, as a file read in that style
// has it, and written back with a comma.
std::string withDecimalPoint(std::string_view typed, formats::CsvStyle style) {
  std::string text(typed);
  if (style != formats::CsvStyle::DecimalComma) return text;
  const std::size_t comma = text.find(',');
  if (comma != std::string::npos && text.find(',', comma + 1) == std::string::npos &&
      text.find('.') == std::string::npos)
    text[comma] = '.';
  return text;
}

}  // namespace

std::string_view entryHint(core::RowTest test) {
  switch (test) {
    case core::RowTest::Reading:
      break;
    case core::RowTest::Shot:
      return "press Y when the unit operated, N when it did not";
    case core::RowTest::Timing:
      return "type the trip time, as t = 0.312 or 312 ms, then RETURN";
  }
  return "type the operate voltage in volts, then RETURN";
}

Recording::Recording(core::PlanResult result, formats::CsvStyle style, SaveResults save,
                     HistoryLog history)
    : result_(std::move(result)),
      style_(style),
      save_(std::move(save)),
      history_(std::move(history)) {}

std::string Recording::enter(int unit, int row, std::string_view text) {
  const core::RowResult& current = result_.units[unit].rows[row];
  if (current.verdict == core::Verdict::NotTestable)
    return current.sheet.test == core::RowTest::Reading
               ? "this row is not testable (nominal " + current.sheet.shown.nominal +
                     " V) and takes no value"
               : "this shot is " + current.sheet.shot.notPossible + " and takes no value";
  const core::MeasuredEntry measured =
      core::checkMeasured(withDecimalPoint(text, style_), result_.plan->test,
                          result_.units[unit].unit->checked.settings.unitKind, current.sheet);
  if (measured.refusal) return formats::measuredRefusalText(*measured.refusal);
  if (measured.text.empty()) return std::string(entryHint(current.sheet.test));
  return store(unit, row, measured);
}

std::string Recording::clear(int unit, int row) {
  if (result_.units[unit].rows[row].verdict == core::Verdict::NotTestable) return "";
  return store(unit, row, {});
}

std::string Recording::store(int unit, int row, const core::MeasuredEntry& measured) {
  // Changed in place, so the units and rows a caller holds stay valid.
  core::RowResult& target = result_.units[unit].rows[row];
  core::HistoryLine change;
  change.at = history_.now();
  change.unit = result_.units[unit].unit->name;
  change.alpha = target.sheet.shown.alpha;
  change.oldValue = target.measured.text;
  change.newValue = measured.text;
  change.loop = target.sheet.loop;
  change.shot = std::string(core::shotColumnText(target.sheet));
  try {
    history_.append(change);
  } catch (const core::Failure& failure) {
    return failure.message + "; the value is not stored";
  }
  core::RowResult before = target;
  target = core::assessRow(target.sheet, measured);
  if (!measured.text.empty()) target.measuredAt = change.at;
  core::recount(result_);
  const std::string failure = save();
  if (failure.empty()) return "";
  target = std::move(before);
  core::recount(result_);
  // A save can fail after its file is in place (the folder's sync): the
  // file is written again without the value, so that a restart does not
  // find a value the screen said was not stored. Where that fails too,
  // the file is as the first failure left it.
  static_cast<void>(save());
  // The history says at once that the change did not happen.
  try {
    core::HistoryLine undo = change;
    std::swap(undo.oldValue, undo.newValue);
    history_.append(undo);
  } catch (const core::Failure& undo) {
    return failure + "; the value is not stored, and " + undo.message;
  }
  return failure + "; the value is not stored";
}

std::string Recording::save() {
  try {
    save_(formats::resultsCsv(result_, style_));
    return "";
  } catch (const core::Failure& failure) {
    return failure.message;
  }
}

int nextUntestedRow(const core::UnitResult& unit, int after) {
  const int count = static_cast<int>(unit.rows.size());
  for (int step = 1; step <= count; ++step) {
    const int row = (after + step) % count;
    if (row >= 0 && untested(unit.rows[row])) return row;
  }
  return -1;
}

}  // namespace tvx::record
