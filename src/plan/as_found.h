#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/assessment.h"
#include "core/unit_settings.h"

namespace tvx::plan {

inline constexpr std::string_view kNotEnoughReadings =
    "not enough readings to find the characteristic";
inline constexpr std::string_view kNotOneCharacteristic =
    "the readings do not lie on one characteristic of this unit";

// Above this RMS residual, in percent of the reach, the readings cannot
// come from one characteristic: a wiring or reading fault.
inline constexpr double kLargestRmsPercent = 2;

// A measured operate voltage at a row of the unit's table.
struct Reading {
  double beta = 0;    // the row's diagram angle, degrees
  double volts = 0;   // as measured
  std::string alpha;  // the row's reading as its sheet shows it
};

// A value found from the readings and its standard deviation.
struct FittedValue {
  double value = 0;
  double sigma = 0;
};

// The settings the unit behaves by.
struct AsFound {
  FittedValue reach;  // ohms, as the reach setting (ZR1)
  // M4 with an offset set: its offset reach in ohms.
  std::optional<FittedValue> offsetReach;
  FittedValue thetaZ1;  // degrees
  // Ground units: the replica angle the found thetaZ1 gives with the set
  // zero-sequence compensation.
  std::optional<FittedValue> replicaAngle;
  // Units with a tau setting (all but M1 and M1G).
  std::optional<FittedValue> tau;
  double rmsPercent = 0;  // RMS residual, percent of the reach
  int points = 0;
  std::string worstAlpha;         // the reading furthest off
  double worstPercent = 0;        // its residual, percent of the reach
  bool oneCharacteristic = true;  // rmsPercent <= kLargestRmsPercent
};

// Either the unit as found or why it cannot be found.
struct AsFoundResult {
  std::optional<AsFound> found;
  std::string reason;  // when not found: kNotEnoughReadings and what is needed
};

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
