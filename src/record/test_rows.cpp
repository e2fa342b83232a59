/*
 * Holds the row logic of a unit's page apart from its drawing: which rows belong to a loop, how
 * they are counted, and the words a row shows in the table and on the entry line. A loop name from
 * pageLoops goes to loopRows, whose indices rowCounts then takes. Nothing here keeps state.
 */
#include "record/test_rows.h"

#include "core/zone_time.h"

namespace tvx::record {

std::vector<std::string> pageLoops(const core::PlanUnit& unit) {
  // The empty name matches, in loopRows, rows whose loop is empty, so a unit without loops still
  // gets one page.
  if (unit.loops.empty()) return {""};
  return unit.loops;
}

std::vector<int> loopRows(const core::UnitResult& unit, const std::string& loop) {
  std::vector<int> out;
  for (std::size_t i = 0; i < unit.rows.size(); ++i)
    if (unit.rows[i].sheet.loop == loop) out.push_back(static_cast<int>(i));
  return out;
}

// Each index must be valid for this same unit's rows; none is checked.
core::Counts rowCounts(const core::UnitResult& unit, const std::vector<int>& rows) {
  core::Counts c;
  for (int i : rows) core::countRow(c, unit.rows[i]);
  return c;
}

ShotColumns shotColumns(const core::SheetRow& row) {
  // The band is held in microseconds and shown in seconds, so 290000 to 310000 reads "0.290 -
  // 0.310 s".
  if (row.test == core::RowTest::Timing)
    return {row.shot.volts + " V", row.shot.notPossible.empty()
                                       ? core::secondsText(row.band.lowMicros) + " - " +
                                             core::secondsText(row.band.highMicros) + " s"
                                       : "not possible"};
  const bool operates = row.shot.kind == core::ShotKind::Operates;
  return {std::string(core::shotName(row.shot.kind)) + " " + row.shot.volts,
          !row.shot.notPossible.empty() ? "not possible"
          : operates                    ? "must operate"
                                        : "must not operate"};
}

std::string entryPrompt(const core::RowResult& r) {
  const core::SheetRow& sheet = r.sheet;
  const std::string& alpha = sheet.shown.alpha;
  if (sheet.test == core::RowTest::Reading) {
    // Still ends like a question, since typed text is drawn straight after it; Recording::enter
    // then refuses the value.
    if (r.verdict == core::Verdict::NotTestable)
      return "\xE0 " + alpha + " is not testable (nominal " + sheet.shown.nominal + " V): ";
    return "Operate voltage at \xE0 " + alpha + " (" + sheet.shown.low + " - " + sheet.shown.high +
           " V): ";
  }
  // Comes before both shot questions, so neither asks for a result that cannot be had.
  if (!sheet.shot.notPossible.empty())
    return std::string(sheet.test == core::RowTest::Shot ? core::shotName(sheet.shot.kind)
                                                         : "Timing shot") +
           " at \xE0 " + alpha + " is " + sheet.shot.notPossible + ": ";
  if (sheet.test == core::RowTest::Shot)
    return std::string(core::shotName(sheet.shot.kind)) + " at \xE0 " + alpha + ": " +
           std::string(core::shotWords(sheet.shot.kind)) + " " + sheet.shot.volts + " V? Y/N: ";
  return "Trip time at " + sheet.shot.volts + " V, \xE0 " + alpha + " (" +
         core::secondsText(sheet.band.lowMicros) + " - " +
         core::secondsText(sheet.band.highMicros) + " s): ";
}

std::size_t entryLength(const core::SheetRow& row, std::size_t readingLength) {
  // "t = 0.3125 s" is exactly 12 characters; a Shot row keeps the reading's length.
  constexpr std::size_t kTimeLength = 12;
  return row.test == core::RowTest::Timing ? kTimeLength : readingLength;
}

}  // namespace tvx::record
