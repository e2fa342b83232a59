/*
 * Relates the recorded changes of a result to its rows, which rowOf finds by unit, loop, shot and
 * angle. madeChanges drops the changes that were taken back, completeLastChange carries the last
 * one into the result, and supersededValues judges a row's earlier values anew for stepsText to
 * print.
 */
#include "core/history_changes.h"

#include <map>
#include <optional>

#include "core/number_format.h"
#include "core/reading_time.h"

namespace tvx {
inline namespace core {

namespace {

// Compared as numbers, so "30" matches "30.0"; text that is no number matches nothing, not even
// itself.
bool sameAlpha(std::string_view a, std::string_view b) {
  const std::optional<double> x = decimalValue(a);
  return x && x == decimalValue(b);
}

struct FoundRow {
  const UnitResult* unit = nullptr;
  const RowResult* row = nullptr;
};

// The first matching row, as pointers into `result`; both are null when none matches.
FoundRow rowOf(const PlanResult& result, const HistoryLine& change) {
  for (const UnitResult& u : result.units) {
    if (u.unit->name != change.unit) continue;
    for (const RowResult& r : u.rows)
      if (r.sheet.loop == change.loop && shotColumnText(r.sheet) == change.shot &&
          sameAlpha(r.sheet.shown.alpha, change.alpha))
        return {&u, &r};
  }
  return {};
}

// The time must agree too, so a value set back later by hand counts as a change of its own.
bool undoes(const HistoryLine& later, const HistoryLine& earlier) {
  return later.at == earlier.at && later.unit == earlier.unit && later.alpha == earlier.alpha &&
         later.loop == earlier.loop && later.shot == earlier.shot &&
         later.oldValue == earlier.newValue && later.newValue == earlier.oldValue;
}

}  // namespace

std::vector<HistoryLine> madeChanges(const std::vector<HistoryLine>& lines) {
  std::vector<HistoryLine> out;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // Only the very next line can undo a change, and both are skipped: a, b, undoing of b, c gives
    // a, c.
    if (i + 1 < lines.size() && undoes(lines[i + 1], lines[i])) {
      ++i;
      continue;
    }
    out.push_back(lines[i]);
  }
  return out;
}

bool completeLastChange(PlanResult& result, const std::vector<HistoryLine>& changes) {
  if (changes.empty()) return false;
  const HistoryLine& last = changes.back();
  const FoundRow found = rowOf(result, last);
  if (!found.row) return false;
  // Changed in place: the row is the result's own.
  RowResult& row = const_cast<RowResult&>(*found.row);
  // A cleared row carries no time.
  const std::string wantedAt = last.newValue.empty() ? "" : last.at;
  if (row.measured.text == last.newValue && row.measuredAt == wantedAt) return false;
  // Anything else was changed by hand since, and stays as it is.
  if (row.measured.text != last.oldValue) return false;
  const MeasuredEntry measured = checkMeasured(
      last.newValue, result.plan->test, found.unit->unit->checked.settings.unitKind, row.sheet);
  if (measured.refusal) return false;
  // assessRow's result replaces the whole row, so its line is kept aside and put back; recount
  // then brings the totals into step.
  const int line = row.resultsLine;
  row = assessRow(row.sheet, measured);
  row.measuredAt = wantedAt;
  row.resultsLine = line;
  recount(result);
  return true;
}

std::vector<SupersededRow> supersededValues(const PlanResult& result) {
  std::map<const RowResult*, std::vector<const HistoryLine*>> byRow;
  // The map is sorted by address, so this list keeps the rows in the order of their first change.
  std::vector<FoundRow> order;
  for (const HistoryLine& change : result.changes) {
    const FoundRow found = rowOf(result, change);
    if (!found.row) continue;
    if (byRow[found.row].empty()) order.push_back(found);
    byRow[found.row].push_back(&change);
  }
  std::vector<SupersededRow> out;
  for (const FoundRow& found : order) {
    const std::vector<const HistoryLine*>& changes = byRow[found.row];
    // A row that was only filled in once has no old value and is left out.
    bool replaced = false;
    for (const HistoryLine* c : changes) replaced = replaced || !c->oldValue.empty();
    if (!replaced) continue;
    const SheetRow& sheet = found.row->sheet;
    auto verdict = [&](const std::string& value) {
      const MeasuredEntry measured = checkMeasured(
          value, result.plan->test, found.unit->unit->checked.settings.unitKind, sheet);
      return std::string(verdictWords(assessRow(sheet, measured).verdict));
    };
    SupersededRow entry{found.unit->unit->name,
                        sheet.shown.alpha,
                        sheet.loop,
                        std::string(shotColumnText(sheet)),
                        {}};
    // A value from before the first recorded change has no time of its own.
    if (!changes.front()->oldValue.empty())
      entry.steps.push_back(
          {"as found", changes.front()->oldValue, verdict(changes.front()->oldValue), ""});
    for (const HistoryLine* c : changes) {
      if (c->newValue.empty()) {
        entry.steps.push_back({"cleared", "", "", c->at});
      } else {
        // From "" to 99.0 and then to 92.6 gives "as found" 99.0, "corrected" 92.6; a value
        // entered after a clearing is "corrected" too.
        entry.steps.push_back({entry.steps.empty() ? "as found" : "corrected", c->newValue,
                               verdict(c->newValue), c->at});
      }
    }
    out.push_back(std::move(entry));
  }
  return out;
}

std::string stepsText(const SupersededRow& row) {
  std::string text;
  std::string date;
  for (const SupersededStep& step : row.steps) {
    if (!text.empty()) text += ", ";
    text += step.kind;
    const std::string unit = row.shot.empty() ? " V" : row.shot == "time" ? " s" : "";
    if (!step.value.empty()) text += " " + step.value + unit + " " + step.verdict;
    // A time that cannot be parsed is shown as it stands and leaves the remembered date alone.
    if (const std::optional<ReadingTime> at = parseReadingTime(step.at)) {
      // The date only where it changes.
      text += " " + (at->date == date ? at->clock : shownTime(*at));
      date = at->date;
    } else if (step.at.empty()) {
      text += " (before the history began)";
    } else {
      text += " " + step.at;
    }
  }
  return text;
}

}  // namespace core
}  // namespace tvx
