#pragma once
#include "settings/unit_settings.h"
#include "tables/test_row.h"

namespace tvx {

// A row from its diagram angle and the voltage at which the unit balances,
// as seen with the phase-to-phase quantities. Refers it to V[phi-G] when
// asked (the voltage divided by root 3, the meter reading 30 degrees behind
// the diagram angle), pulls it back by `pullBack` and sets the acceptable
// range from `lowFactor` to 1.05 times the pulled-back voltage. The reading
// is shown unwrapped; the caller wraps it where its variant does.
TestRow rowFromVoltage(float beta, float testVoltage, AngleReference reference, float pullBack,
                       float lowFactor);

}  // namespace tvx
