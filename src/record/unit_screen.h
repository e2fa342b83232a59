#pragma once
#include <string>

#include "core/test_plan.h"
#include "record/recording.h"
#include "settings/session.h"

namespace tvx::record {

// Where the parts of the unit screen stand (rows of the 80 x 25 screen).
inline constexpr int kFirstTableRow = 8;
inline constexpr int kTableRows = 13;
// A message may take two rows.
inline constexpr int kMessageRow = 21;
inline constexpr int kEntryRow = 23;
inline constexpr int kCountsRow = 24;
inline constexpr int kKeysRow = 25;
// Columns of a table row.
inline constexpr int kMarkerColumn = 2;
inline constexpr int kAlphaColumn = 4;
inline constexpr int kBetaColumn = 12;
inline constexpr int kNominalColumn = 20;
inline constexpr int kRangeColumn = 29;
inline constexpr int kMeasuredColumn = 47;
inline constexpr int kDeviationColumn = 57;
inline constexpr int kVerdictColumn = 67;
// The longest operate voltage that can be typed.
inline constexpr std::size_t kEntryLength = 8;

// The unit's page at the bench: its identity, settings and table with the
// measured values and verdicts, one row under the cursor. Typed values are
// stored (and saved) with RETURN, Delete clears a row, F2 shows the R-X
// diagram, Esc goes back. `unit` counts from 0; the cursor starts on the
// unit's first untested row. Returns on a cleared screen.
void RecordUnit(Session& session, const core::TestPlan& plan, Recording& recording, int unit,
                const std::string& resultsName);

}  // namespace tvx::record
