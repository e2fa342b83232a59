#include "plot/plot_characteristic.h"

#include "screen/screen_helpers.h"
#include "shell/graphics_probe.h"

namespace tvx {

namespace {

// Waits at the offer below the table; true when the plot is asked for.
bool plotWanted(Session& session) {
  auto& screen = session.screen();
  screen.locate(25, 24);
  screen.showCursor(false);
  session.panelColours();
  screen.write(" <P>lot Characteristc   <C>ontinue ");
  session.normalColours();
  for (;;) {
    platform::Key key = session.console().waitKey().upper();
    if (key.is('C')) return false;
    if (key.is('P')) return true;
  }
}

void reportNoGraphics(Session& session) {
  auto& screen = session.screen();
  screen.resetScrollBand();
  screen.clear();
  screen.locate(12, 8);
  screen.write("Graphics capability not available. Can't plot the characteristic.");
  ContinuePrompt(session);
}

}  // namespace

void plotCharacteristic(Session& session, const TestTable& table) {
  (void)table;
  if (!plotWanted(session)) {
    session.screen().showCursor(true);
    session.screen().clear();
    return;
  }
  if (!session.profile.monochrome()) {
    GraphicsProbe(session);
    session.io.graphics.setMode(session.profile.graphicsMode);
  }
  // The drawing on the graphics screen is still to come; until then every
  // display takes the text-only path.
  session.io.graphics.setMode(0);
  reportNoGraphics(session);
}

}  // namespace tvx
