#pragma once
#include <vector>

#include "core/unit_settings.h"

namespace tvx {
inline namespace core {

// One row of a test-voltage table. Angles in degrees, voltages in volts.
struct TestRow {
  float beta = 0;        // R-X diagram angle
  float alpha = 0;       // phase-angle-meter reading, unwrapped
  float shownAlpha = 0;  // the reading written in the first column
  float nominalVolts = 0;
  float pulledBackVolts = 0;
  float lowVolts = 0;
  float highVolts = 0;
  bool written = true;  // false: kept for the plot, not written
};

// The rows of one table in the order they were produced.
struct TestTable {
  std::vector<TestRow> rows;
  int rowCount() const { return static_cast<int>(rows.size()); }
};

// A row from its diagram angle and the voltage at which the unit balances
// (phase to phase for a phase unit, phase to ground for a ground unit).
// With the V[phi-G] reference a phase unit's voltage is divided by root 3
// and its meter reading lies 30 degrees behind the diagram angle. The
// voltage is pulled back by `pullBack`, and the acceptable range runs from
// `lowFactor` to 1.05 times the pulled-back voltage. The reading is shown
// unwrapped; the caller wraps it where its variant does.
TestRow rowFromVoltage(float beta, float testVoltage, AngleReference reference, float pullBack,
                       float lowFactor);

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

// The rows of the unit's table: the offset characteristic for M4, the one
// through the origin for every other unit.
std::vector<TestRow> buildTableRows(const UnitSettings& settings);

// The row of the same table on the line of the unit's main reach (the
// replica angle, or 180 degrees beyond it for a unit looking in reverse),
// whether or not the table's steps meet that angle.
TestRow buildReachRow(const UnitSettings& settings);

// The voltage of the zone's timing shot: with the test current, the fault at
// `fraction` of the reach on the line of the reach, that is `fraction` times
// the table's pulled-back voltage there (pulled back as the table pulls
// back that row, and divided by root 3 where the table's is).
// REQUIRES: settings complete; 0 < fraction < 1.
//   M1, reach 5, replica angle 75, tau 90, 5 A, V[phi-phi], fraction 0.5:
//   half of the +75.0 row's 49.71 pulled-back volts, 24.85 V.
float timingShotVolts(const UnitSettings& settings, float fraction);

}  // namespace core
}  // namespace tvx
