#pragma once
#include "settings/session.h"

namespace tvx {

// The second half of the settings dialog, on the same screen below the
// timer angle: completes the derived fields, shows the acceptable test-current
// range and the recommended current, reads the test current, shows the reach
// pull-back, reads the angle step and, for the phase units, the phase-angle
// reference. Returns false when no current of the range is accepted: the
// screen says so and is cleared after <C>ontinue, and the settings must be
// entered again.
// REQUIRES: every setting up to tau entered; the cursor at column 1 of the
// row after the timer angle.
bool TestCurrentSelection(Session& session);

}  // namespace tvx
