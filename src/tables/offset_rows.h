#pragma once
#include <vector>

#include "plot/test_row.h"
#include "settings/unit_settings.h"

namespace tvx {

// The rows of the M4 unit's offset characteristic through the forward and
// the reverse test reach, ascending in the diagram angle from the replica
// angle to just under a full turn beyond it. Rows under 0.1 V are kept (the
// plot draws them) but marked not written; readings beyond 360 degrees of
// diagram angle are shown less 360.
// REQUIRES: settings complete (derived fields and test current included).
//   Forward, ZT 10, ZB 1, replica angle 75, tau 90, 5 A, step 15,
//   V[phi-phi]: 24 rows; +75.0 reads 50.00 (44.74 - 52.19), +255.0 reads
//   5.00 (4.24 - 4.94).
std::vector<TestRow> buildOffsetRows(const UnitSettings& settings);

// The row on the line of the main reach: the first row, at the replica
// angle, looking forward; the first of the second half, 180 degrees beyond
// it, looking in reverse.
TestRow offsetReachRow(const UnitSettings& settings);

}  // namespace tvx
