#pragma once
#include "plot/test_row.h"
#include "settings/unit_settings.h"

namespace tvx {

// A row from its diagram angle and the voltage at which the unit balances
// (phase to phase for a phase unit, phase to ground for a ground unit).
// With the V[phi-G] reference a phase unit's voltage is divided by root 3
// and its meter reading lies 30 degrees behind the diagram angle. The
// voltage is pulled back by `pullBack`, and the acceptable range runs from
// `lowFactor` to 1.05 times the pulled-back voltage. The reading is shown
// unwrapped; the caller wraps it where its variant does.
TestRow rowFromVoltage(float beta, float testVoltage, AngleReference reference, float pullBack,
                       float lowFactor);

}  // namespace tvx
