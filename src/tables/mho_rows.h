#pragma once
#include <vector>

#include "plot/test_row.h"
#include "settings/unit_settings.h"

namespace tvx {

// The rows of a unit whose characteristic passes through the origin (every
// unit but M4), ascending in the diagram angle, every one written. The
// forward units are stepped so that the replica angle is a row; M4G looking
// in reverse is stepped from the lower end of its range, and its readings
// above 360 degrees are shown less 360.
// REQUIRES: settings complete (derived fields and test current included).
//   M1, reach 5, replica angle 75, tau 90, 5 A, step 15, V[phi-phi]:
//   13 rows from -15 to +165; the row at +75 reads 50.00 (47.22 - 52.19).
std::vector<TestRow> buildMhoRows(const UnitSettings& settings);

// The row the same unit's table would have on the line of its reach: at the
// replica angle, or 180 degrees beyond it for M4G looking in reverse. The
// table itself has it only where its steps meet that angle.
TestRow mhoReachRow(const UnitSettings& settings);

}  // namespace tvx
