#pragma once
#include <string>

#include "screen/screen_context.h"

namespace tvx {

// The message for a failed printer or table file: " The printer is not
// ready! " for 25, " Device unavailable! " for 68, otherwise the number.
std::string channelFailureMessage(int errorNumber);

// Shows the message centred two rows below the cursor's row and waits at the
// continue prompt (which clears the screen); the colours are normal after.
void reportChannelFailure(ScreenContext& session, int errorNumber);

}  // namespace tvx
