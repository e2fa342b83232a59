/*
 * Switches graphics modes; a refused mode leaves both mode_ and the console untouched.
 */
#include "platform/terminal_graphics.h"

namespace tvx::platform {

bool TerminalGraphics::setMode(int mode) {
  if (!graphicsModeAccepted(mode, support_, cap_)) return false;
  mode_ = mode;
  console_.suspendText(mode != 0);
  return true;
}

}  // namespace tvx::platform
