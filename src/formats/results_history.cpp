/*
 * Names the history file, builds the text of its header and lines, and reads it back. Writer and
 * reader share one layout: five fields, or seven when a loop or shot is given. Reading first cuts
 * the text at its last line end, so a line broken off while being written is dropped and the whole
 * lines before it still count.
 */
#include "formats/results_history.h"

#include "core/assessment.h"
#include "core/reading_time.h"
#include "formats/csv.h"

namespace tvx::formats {

// The name after the last slash needs something before ".csv": "a/visit.csv" gives
// "a/visit.history.csv", but "a/.csv" gives "a/.csv.history.csv". The ending is matched in lower
// case only.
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

// Loop and shot go out together or not at all, because the reader takes five or seven fields and
// refuses six. A shot "V1" without a loop ends the line in ",,V1".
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
  // A 23-byte header line followed by half a change gives 23 here and no lines; text without a
  // line end has already returned with 0.
  out.completeBytes = text.size();
  formats::RecordReader reader(text, fileName);
  const formats::Record header = reader.next(',');
  const std::size_t columns = header.fields.size();
  // This is 5, the history's own count; the constant of the same name for the results file is 8.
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
    // Of the fields only the time is checked; the values are handed on as the text they are.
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

}  // namespace tvx::formats
