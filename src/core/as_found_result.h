#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace tvx {
inline namespace core {

// What the fit of a unit's readings gives, as values: the reports show and
// write these without the fitting itself.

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

}  // namespace core
}  // namespace tvx
