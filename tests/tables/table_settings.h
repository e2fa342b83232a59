/*
 * Builds the complete UnitSettings a table test needs from a few choices: settingsFor copies a
 * TableCase field by field, takes the unit's kind and title from the same value, and lets
 * deriveSettings fill in the rest. A test changes only the fields that differ from the defaults.
 */
#pragma once
#include "core/derived_settings.h"
#include "core/unit_settings.h"

namespace tvx::testing {

// The settings a dialog would leave for a unit, derived fields included.
struct TableCase {
  MeasuringUnit unit = MeasuringUnit::M1;
  float ratedCurrent = 5;
  float reach = 5;
  float thetaZ1 = 75;
  float tau = 90;
  float testCurrent = 5;
  float step = 15;
  AngleReference reference = AngleReference::PhaseToPhase;
  ReachDirection direction = ReachDirection::Forward;
  float offsetFraction = 0;
  float thetaZ0 = 75;
  float k0 = 1;
};

inline UnitSettings settingsFor(const TableCase& c) {
  UnitSettings s;
  s.unitKind = c.unit;
  s.unitTitle = std::string(unitTitle(c.unit));
  s.ratedCurrent = c.ratedCurrent;
  s.reach = c.reach;
  s.thetaZ1 = c.thetaZ1;
  s.tau = c.tau;
  s.testCurrent = c.testCurrent;
  s.alphaStep = c.step;
  s.angleReference = c.reference;
  s.reachDirection = c.direction;
  s.directionText = c.direction == ReachDirection::Forward ? "FORWARD" : "REVERSE";
  s.offsetFraction = c.offsetFraction;
  s.thetaZ0 = c.thetaZ0;
  s.k0 = c.k0;
  // Has to come after the copies, since the derived fields follow from them.
  deriveSettings(s);
  return s;
}

}  // namespace tvx::testing
