#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "core/assessment.h"
#include "formats/results_csv.h"

namespace tvx::record {

// Writes the whole results file; throws core::Failure (Failed) when it cannot.
using SaveResults = std::function<void(std::string_view bytes)>;

// The results' history: the local time of a change (ISO 8601 with the UTC
// offset), and the appending of its line, on the disk when it returns
// (throws core::Failure (Failed) when it cannot be).
struct HistoryLog {
  std::function<std::string()> now;
  std::function<void(const core::HistoryLine& change)> append;
};

// The measured values of a plan as they are being taken at the bench. A
// value counts as taken only once its change is in the history and the
// results file holding it has been written, so what the screen shows is
// never ahead of what the disk has.
class Recording {
 public:
  Recording(core::PlanResult result, formats::CsvStyle style, SaveResults save, HistoryLog history);

  const core::PlanResult& result() const { return result_; }
  const core::UnitResult& unit(int unit) const { return result_.units[unit]; }

  // Takes a typed operate voltage for a row of a unit (rows and units
  // counted from 0) and saves it. Returns why it was refused or could not
  // be saved; empty when it was stored.
  std::string enter(int unit, int row, std::string_view text);
  // Makes the row not tested again and saves; returns the failure, empty
  // when saved.
  std::string clear(int unit, int row);
  // Writes the file as it stands; returns the failure, empty when saved.
  std::string save();

 private:
  std::string store(int unit, int row, const core::MeasuredEntry& measured);

  core::PlanResult result_;
  formats::CsvStyle style_;
  SaveResults save_;
  HistoryLog history_;
};

// What to do on a row that is given nothing.
std::string_view entryHint(core::RowTest test);

// The first required row after `after` that can take a value and has none, looking
// on from there to the end and then from the top; `after` itself when no
// other is left, or -1 for none at all.
int nextUntestedRow(const core::UnitResult& unit, int after = -1);

}  // namespace tvx::record
