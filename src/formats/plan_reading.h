#pragma once
#include <string_view>

#include "core/failure.h"
#include "core/test_plan.h"

namespace tvx::formats {

// Reads a TOML test plan: [relay], [test] and one [[unit]] per measuring
// unit, whose keys are the command line's option names without the dashes.
// Every setting passes the checks and the rounding of the command line and
// the dialog; a reach may be given in primary ohms (reach-primary, with the
// relay's ct-ratio and vt-ratio) and the ground compensation as k0 with
// theta-z0, as ke-magnitude with ke-angle or as re-rl with xe-xl.
// `fileName` is what messages call the file; `today` ("yyyy-mm-dd") is the
// test date when the plan gives none.
// Throws core::Failure (Refused) at the first fault, its message one line,
// "FILE:LINE: KEY VALUE ...what is allowed".
TestPlan readPlan(std::string_view text, std::string_view fileName, std::string_view today);

// "N/D" with two positive numbers, as N divided by D; absent for anything
// else.
std::optional<double> parseRatio(std::string_view text);

}  // namespace tvx::formats
