#include "formats/results_history.h"

#include <map>

#include "core/assessment.h"
#include "core/number_format.h"
#include "core/reading_time.h"
#include "formats/csv.h"

namespace tvx::formats {

namespace {

bool sameAlpha(std::string_view a, std::string_view b) {
  const std::optional<double> x = decimalValue(a);
  return x && x == decimalValue(b);
}

struct FoundRow {
  const UnitResult* unit = nullptr;
  const RowResult* row = nullptr;
};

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

bool undoes(const HistoryLine& later, const HistoryLine& earlier) {
  return later.at == earlier.at && later.unit == earlier.unit && later.alpha == earlier.alpha &&
         later.loop == earlier.loop && later.shot == earlier.shot &&
         later.oldValue == earlier.newValue && later.newValue == earlier.oldValue;
}

}  // namespace

std::string historyPathFor(const std::string& resultsPath) {
  constexpr std::string_view kCsv = ".csv";
  const std::size_t slash = resultsPath.find_last_of('/');
  const std::string_view name =
      std::string_view(resultsPath).substr(slash == std::string::npos ? 0 : slash + 1);
  if (name.size() > kCsv.size() && name.ends_with(kCsv))
    return resultsPath.substr(0, resultsPath.size() - kCsv.size()) + ".history.csv";
  return resultsPath + ".history.csv";
}

std::string historyHeader(bool withTests) {
  std::string out;
  for (std::string_view column : kHistoryColumns)
    out += (out.empty() ? "" : ",") + std::string(column);
  if (withTests)
    for (std::string_view column : kHistoryTestColumns) out += "," + std::string(column);
  return out + "\r\n";
}

std::string historyLineText(const HistoryLine& c) {
  return formats::csvField(c.at) + "," + formats::csvField(c.unit) + "," +
         formats::csvField(c.alpha) + "," + formats::csvField(c.oldValue) + "," +
         formats::csvField(c.newValue) +
         (c.loop.empty() && c.shot.empty()
              ? ""
              : "," + formats::csvField(c.loop) + "," + formats::csvField(c.shot)) +
         "\r\n";
}

ResultsHistory readHistoryCsv(std::string_view text, std::string_view fileName) {
  ResultsHistory out;
  // What follows the last line end was being written when the run ended.
  const std::size_t end = text.find_last_of('\n');
  if (end == std::string_view::npos) return out;
  text = text.substr(0, end + 1);
  out.completeBytes = text.size();
  formats::RecordReader reader(text, fileName);
  const formats::Record header = reader.next(',');
  const std::size_t columns = header.fields.size();
  constexpr std::size_t kReadingColumns = std::size(kHistoryColumns);
  constexpr std::size_t kAllColumns = kReadingColumns + std::size(kHistoryTestColumns);
  bool same = columns == kReadingColumns || columns == kAllColumns;
  for (std::size_t i = 0; same && i < columns; ++i)
    same = header.fields[i] ==
           (i < kReadingColumns ? kHistoryColumns[i] : kHistoryTestColumns[i - kReadingColumns]);
  if (!same)
    reader.fail(header.line, "the header is not " +
                                 historyHeader().substr(0, historyHeader().size() - 2) +
                                 ": not a history of results");
  while (!reader.done()) {
    formats::Record r = reader.next(',');
    if (r.fields.size() == 1 && r.fields[0].empty()) continue;
    // A reading of a unit without loops leaves the loop and shot out; a
    // history begun before its plan had loops may hold lines with them.
    if (r.fields.size() != kAllColumns && r.fields.size() != kReadingColumns)
      reader.fail(r.line, "has " + std::to_string(r.fields.size()) + " fields, not the " +
                              std::to_string(columns) + " of the header");
    if (!parseReadingTime(r.fields[0]))
      reader.fail(r.line, "\"" + r.fields[0] + "\" is not a date and time");
    r.fields.resize(kAllColumns);
    HistoryLine line;
    line.line = r.line;
    line.at = r.fields[0];
    line.unit = r.fields[1];
    line.alpha = r.fields[2];
    line.oldValue = r.fields[3];
    line.newValue = r.fields[4];
    line.loop = r.fields[5];
    line.shot = r.fields[6];
    out.lines.push_back(std::move(line));
  }
  return out;
}

std::vector<HistoryLine> madeChanges(const std::vector<HistoryLine>& lines) {
  std::vector<HistoryLine> out;
  for (std::size_t i = 0; i < lines.size(); ++i) {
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
  const std::string wantedAt = last.newValue.empty() ? "" : last.at;
  if (row.measured.text == last.newValue && row.measuredAt == wantedAt) return false;
  // Anything else was changed by hand since, and stays as it is.
  if (row.measured.text != last.oldValue) return false;
  const MeasuredEntry measured = checkMeasured(
      last.newValue, result.plan->test, found.unit->unit->checked.settings.unitKind, row.sheet);
  if (measured.refusal) return false;
  const int line = row.resultsLine;
  row = assessRow(row.sheet, measured);
  row.measuredAt = wantedAt;
  row.resultsLine = line;
  recount(result);
  return true;
}

std::vector<SupersededRow> supersededValues(const PlanResult& result) {
  std::map<const RowResult*, std::vector<const HistoryLine*>> byRow;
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
    if (!changes.front()->oldValue.empty())
      entry.steps.push_back(
          {"as found", changes.front()->oldValue, verdict(changes.front()->oldValue), ""});
    for (const HistoryLine* c : changes) {
      if (c->newValue.empty()) {
        entry.steps.push_back({"cleared", "", "", c->at});
      } else {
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

}  // namespace tvx::formats
