/*
 * Scales the pulled-back volts of the reach row, so the shot follows the table's own pull-back and
 * reference.
 */
#include "tables/timing_shot.h"

#include "tables/table_writer.h"

namespace tvx {

float timingShotVolts(const UnitSettings& settings, float fraction) {
  return fraction * buildReachRow(settings).pulledBackVolts;
}

}  // namespace tvx
