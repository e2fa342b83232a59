#pragma once
#include "shell/session.h"

namespace tvx {

// The start-up screens, shown in this order (the graphics title only where
// the display takes pixels).
void GraphicsTitle(Session& session);
void TextTitle(Session& session);
void DisclaimerPage(Session& session);
void IntroductionPage(Session& session);

}  // namespace tvx
