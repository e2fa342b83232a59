#pragma once
#include <vector>

namespace tvx {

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

}  // namespace tvx
