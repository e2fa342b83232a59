#pragma once
#include "settings/session.h"

namespace tvx {

// Asks every setting of the current unit (session.settings.unitKind and
// unitTitle already set, screen cleared), then the test current, the angle
// step and, for the phase units, the phase-angle reference. Settings that
// leave no usable test current are refused on the screen and asked again.
void SettingsDialog(Session& session);

}  // namespace tvx
