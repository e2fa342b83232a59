#pragma once
#include "shell/session.h"

namespace tvx {

// The second half of the settings dialog, on the same screen below the
// timer angle: completes the derived fields, shows the acceptable test-current
// range and the recommended current, reads the test current, shows the reach
// pull-back, reads the angle step and, for the phase units, the phase-angle
// reference.
// REQUIRES: every setting up to tau entered; the cursor at column 1 of the
// row after the timer angle.
void TestCurrentSelection(Session& session);

}  // namespace tvx
