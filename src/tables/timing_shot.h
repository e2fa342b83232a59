#pragma once
#include "settings/unit_settings.h"

namespace tvx {

// The voltage of the zone's timing shot: with the test current, the fault at
// `fraction` of the reach on the line of the reach, that is `fraction` times
// the table's pulled-back voltage there (pulled back as the table pulls
// back that row, and divided by root 3 where the table's is).
// REQUIRES: settings complete; 0 < fraction < 1.
//   M1, reach 5, replica angle 75, tau 90, 5 A, V[phi-phi], fraction 0.5:
//   half of the +75.0 row's 49.71 pulled-back volts, 24.85 V.
float timingShotVolts(const UnitSettings& settings, float fraction);

}  // namespace tvx
