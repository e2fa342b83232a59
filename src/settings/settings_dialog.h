#pragma once
#include "shell/session.h"

namespace tvx {

// Asks every setting of the current unit (session.settings.unitKind and
// unitTitle already set, screen cleared), then the test current, the angle
// step and, for the phase units, the phase-angle reference.
void SettingsDialog(Session& session);

}  // namespace tvx
