#pragma once
#include <string_view>
#include <vector>

#include "core/as_found_result.h"
#include "core/assessment.h"
#include "core/unit_settings.h"

namespace tvx::plan {

// Finds, by least squares on the readings, the reach, replica angle (thetaZ1)
// and, where the unit has one, tau, and for M4 with an offset its offset
// reach, with which the unit's characteristic, pulled back by the test
// current as its table is, passes through the readings. Each reading weighs
// by its own size (a test set is as good as a fraction of what it reads);
// the RMS residual and the worst point are judged in percent of the set
// reach voltage. Readings exactly at a table's pulled-back voltages give
// that table's settings. Pure computation: settings as checked, readings of
// its rows.
AsFoundResult findAsFound(const UnitSettings& settings, const std::vector<Reading>& readings);

// A point of a characteristic: at the diagram angle `beta`, the voltage as
// the meter reads it.
struct CurvePoint {
  double beta = 0;
  double volts = 0;
};

// The characteristic the found settings give (not pulled back, as the
// diagram draws the set one), at every degree of its range and at its end.
std::vector<CurvePoint> foundCharacteristic(const UnitSettings& settings, const AsFound& found);

// The tested rows of a unit with their measured values.
std::vector<Reading> readingsOf(const UnitResult& unit);
// Those of one fault loop.
std::vector<Reading> readingsOf(const UnitResult& unit, std::string_view loop);

}  // namespace tvx::plan
