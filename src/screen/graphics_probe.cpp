/*
 * Tries the graphics modes in falling order, keeps the first one that setMode accepts and records
 * it in the session's profile.
 */
#include "screen/graphics_probe.h"

namespace tvx {

namespace {
int nextCandidate(int mode) {
  switch (mode) {
    case 12:
      return 11;
    case 11:
      return 9;
    case 9:
      return 2;
    default:
      return 0;
  }
}
}  // namespace

void GraphicsProbe(ScreenContext& session) {
  int candidate = 12;
  while (candidate != 0 && !session.io.graphics.setMode(candidate))
    candidate = nextCandidate(candidate);
  // The loop ends at 0 without calling setMode for it, so that mode is set here.
  if (candidate == 0) session.io.graphics.setMode(0);
  session.profile.graphicsMode = candidate;
}

}  // namespace tvx
