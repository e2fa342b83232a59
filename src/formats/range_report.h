#pragma once
#include <string>

#include "core/setting_checks.h"

namespace tvx::formats {

// The lines `range` prints: the acceptable test-current range and the
// recommended current as the dialog shows them ("##.#"; "none" when no
// current is acceptable), the effective reach, the peak impedance of the
// characteristic and, when a test current was given, whether it is
// acceptable and the reach pull-back it causes ("100 % or more" rather than
// a figure where the pull-back leaves no table, also for a current of 0 or
// less). Lines end with LF.
//   M1, 5 A, reach 1.5, theta-z1 85:
//     "Acceptable test current (IT) range: 4.9 to 10.0 amps\n"
//     "Recommended test current: 10.0 amps\n" ...
std::string rangeReport(const CheckedSettings& checked);

}  // namespace tvx::formats
