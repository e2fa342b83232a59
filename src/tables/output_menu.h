#pragma once
#include "settings/session.h"

namespace tvx {

// Sends the table of the current settings to the destinations the user
// picks, until "Return to Main Menu" is chosen.
void OutputMenu(Session& session);

}  // namespace tvx
