#pragma once
#include "screen/screen_context.h"

namespace tvx {

// The start-up screens, shown in this order (the graphics title only where
// the display takes pixels).
void GraphicsTitle(ScreenContext& session);
void TextTitle(ScreenContext& session);
void DisclaimerPage(ScreenContext& session);
void IntroductionPage(ScreenContext& session);

}  // namespace tvx
