#pragma once
#include "screen/screen_context.h"

namespace tvx {

// The banner of row 1, on every screen that has one (47 characters, from
// column 17).
inline constexpr char kBannerText[] = "QV Protective Relay Systems -- TVX Test Program";

// The banner on row 1 in panel colours; the cursor is left hidden on row 1
// after the banner, the colours normal.
void HeaderBar(ScreenContext& session);

// " <C>ontinue " on row 25; waits for C or c, then shows the cursor and
// clears the screen.
void ContinuePrompt(ScreenContext& session);

// Waits the given seconds by the clock (across midnight too). Keys typed
// meanwhile stay queued; armed traps fire.
void TimedPause(ScreenContext& session, float seconds);
// The same, counted from `start`, an earlier reading of the clock: the time
// spent since then is part of the pause (none at all when it is used up).
void TimedPauseFrom(ScreenContext& session, float start, float seconds);

// Waits for one of two upper-case keys (either case typed) and returns it.
char TwoKeyChoice(ScreenContext& session, char first, char second);

}  // namespace tvx
