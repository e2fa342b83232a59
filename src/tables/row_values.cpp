/*
 * Derives a row's reading and voltage limits from one balance voltage.
 */
#include "tables/row_values.h"

#include <cmath>

namespace tvx {

TestRow rowFromVoltage(float beta, float testVoltage, AngleReference reference, float pullBack,
                       float lowFactor) {
  TestRow row;
  row.beta = beta;
  if (reference == AngleReference::PhaseToGround) {
    row.nominalVolts = testVoltage / std::sqrt(3.0f);
    row.alpha = beta - 30.0f;
  } else {
    row.nominalVolts = testVoltage;
    row.alpha = beta;
  }
  row.shownAlpha = row.alpha;
  // Both limits build on this value: 100 V with pull-back 0.01 gives 99, and factor 0.95 a range
  // of 94.05 to 103.95.
  row.pulledBackVolts = (1.0f - pullBack) * row.nominalVolts;
  row.lowVolts = lowFactor * row.pulledBackVolts;
  row.highVolts = 1.05f * row.pulledBackVolts;
  return row;
}

}  // namespace tvx
