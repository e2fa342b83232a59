#pragma once
#include "screen/screen_context.h"

namespace tvx {

// Finds the best graphics mode the display accepts (12, 11, 9, 2, or 0 for
// none), records it in the profile and leaves the display in that mode.
void GraphicsProbe(ScreenContext& session);

}  // namespace tvx
