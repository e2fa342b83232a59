#pragma once
#include <string>
#include <vector>

#include "core/test_plan.h"

namespace tvx::report {

// The unit's settings as the plan gives them beside the values used: first
// a line of those used as given ("Used as the plan gives them: rated current
// 5 A, reach 5.00 Ω, ΘZ1 75°"), then a line for each the dialog's rounding
// changed, with a note ("ΘZ1 74.6° → 75° (the dialog rounds to whole
// degrees)"), and each given in another form ("Reach 48.0 Ω primary at CT
// 600/5, VT 138000/115 → 4.80 Ω", "kE 0.80 ∠ −5.0° → K0 3.4, ΘZ0 71° (the
// dialog rounds K0 3.3973 to tenths and ΘZ0 71.47° to whole degrees)").
// UTF-8.
std::vector<std::string> settingsAsGivenLines(const core::PlanUnit& unit,
                                              const core::RelayIdentity& relay);

// A number the plan gives, as it gives it but with at least `decimals`
// decimals and a true minus sign: givenNumber(-5, 1) == "−5.0".
std::string givenNumber(double value, int decimals);

}  // namespace tvx::report
