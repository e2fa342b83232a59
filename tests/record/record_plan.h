#pragma once
#include <string>
#include <vector>

#include "core/failure.h"
#include "formats/plan_reading.h"
#include "formats/results_text.h"
#include "plan/plan_text.h"
#include "record/recording.h"

namespace tvx::testing {

// The worked M1 unit (rows -15 to +165 by 15, the first and last not
// testable) and an M1G unit, as a bench session starts them.
inline core::TestPlan benchPlan() {
  return formats::readPlan(kPlanHead + kM1Unit + kM1GUnit, "plan.toml", "2026-12-23");
}

// Keeps every file the recording writes and every change it appends to the
// history; fails the writes while `failing`, the appends while
// `historyFailing`. The changes are a minute apart, from 09:00.
struct SavedFiles {
  std::vector<std::string> writes;
  bool failing = false;
  std::vector<core::HistoryLine> changes;
  bool historyFailing = false;
  int minutes = 0;

  record::HistoryLog history() {
    return {[this] {
              const int m = minutes++;
              return "2026-12-23T" + std::string(m / 60 + 9 < 10 ? "0" : "") +
                     std::to_string(m / 60 + 9) + ":" + (m % 60 < 10 ? "0" : "") +
                     std::to_string(m % 60) + ":00+01:00";
            },
            [this](const core::HistoryLine& change) {
              if (historyFailing)
                throw core::Failure{core::ExitStatus::Failed,
                                    "cannot write results.history.csv: Disk quota exceeded"};
              changes.push_back(change);
            }};
  }

  record::SaveResults saver() {
    return [this](std::string_view bytes) {
      if (failing)
        throw core::Failure{core::ExitStatus::Failed,
                            "cannot write results.csv: No space left on device"};
      writes.emplace_back(bytes);
    };
  }
  const std::string& last() const { return writes.back(); }
};

// The row of a unit whose alpha prints as given.
inline int rowOf(const core::UnitResult& unit, const std::string& alpha) {
  for (std::size_t i = 0; i < unit.rows.size(); ++i)
    if (unit.rows[i].sheet.shown.alpha == alpha) return static_cast<int>(i);
  return -1;
}

}  // namespace tvx::testing
