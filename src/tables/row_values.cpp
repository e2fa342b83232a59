/*
 * Derives a row's values in order, each from the one before: referred voltage, pulled-back
 * voltage, then the limits.
 */
#include "tables/row_values.h"

#include "tables/characteristic_voltages.h"

namespace tvx {

TestRow rowFromVoltage(float beta, float testVoltage, AngleReference reference, float pullBack,
                       float lowFactor) {
  TestRow row;
  row.beta = beta;
  row.nominalVolts = referredVoltage(testVoltage, reference);
  row.alpha = reference == AngleReference::PhaseToGround ? beta - 30.0f : beta;
  row.shownAlpha = row.alpha;
  row.pulledBackVolts = pulledBack(row.nominalVolts, pullBack);
  // With 49.71 pulled-back volts and a factor of 0.95 the range is about 47.2 to 52.2.
  row.lowVolts = lowFactor * row.pulledBackVolts;
  row.highVolts = 1.05f * row.pulledBackVolts;
  return row;
}

}  // namespace tvx
