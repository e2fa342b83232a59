#pragma once
#include <string>

#include "core/measuring_unit.h"

namespace tvx {
inline namespace core {

enum class ReachDirection { Forward, Reverse };
enum class AngleReference { PhaseToGround, PhaseToPhase };

// Everything stated about the relay and the test for one unit, and what is
// derived from it. All numbers are single precision on purpose: the tables
// must agree digit for digit with the relay maker's own figures.
struct UnitSettings {
  MeasuringUnit unitKind = MeasuringUnit::M1;
  std::string unitTitle;

  // Entered.
  float ratedCurrent = 0;
  ReachDirection reachDirection = ReachDirection::Forward;
  std::string directionText;
  float reach = 0;
  float offsetFraction = 0;
  float thetaZ1 = 0;
  float thetaZ0 = 0;
  float k0 = 0;
  float tau = 0;
  float testCurrent = 0;
  float alphaStep = 0;
  AngleReference angleReference = AngleReference::PhaseToPhase;

  // Derived.
  float groundFactorReal = 0;
  float groundFactorImag = 0;
  float replicaAngle = 0;
  float effectiveReach = 0;
  float forwardTestReach = 0;
  float reverseTestReach = 0;
  float offsetReach = 0;
  float currentRangeLow = 0;
  float currentRangeHigh = 0;
  float pullBack = 0;
};

}  // namespace core
}  // namespace tvx
