/*
 * Offers the diagram below a finished table and, on P, switches to graphics, draws it and waits
 * for C. The monochrome check comes before the probe, and the mode is read from the session's
 * profile only after it. Declining and leaving the diagram both end on a cleared text screen with
 * the cursor shown.
 */
#include "plot/plot_characteristic.h"

#include "core/plot_plan.h"
#include "plot/plot_drawing.h"
#include "screen/graphics_probe.h"
#include "screen/screen_helpers.h"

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

// Call it after setMode: drawCharacteristic takes its colours and text grid from the canvas's
// current mode.
void showDiagram(Session& session, const TestTable& table) {
  auto& graphics = session.io.graphics;
  session.screen().showCursor(false);
  drawCharacteristic(graphics.canvas(), planCharacteristic(session.settings, table),
                     session.settings.tau);
  graphics.present();
  // Upper-cased before the test, so c leaves as C does; other keys are swallowed.
  while (!session.console().waitKey().upper().is('C')) {
  }
  graphics.setMode(0);
  session.normalColours();
  session.screen().showCursor(true);
  session.screen().clear();
}

}  // namespace

void plotCharacteristic(Session& session, const TestTable& table) {
  if (!plotWanted(session)) {
    session.screen().showCursor(true);
    session.screen().clear();
    return;
  }
  if (session.profile.monochrome()) {
    reportNoGraphics(session);
    return;
  }
  GraphicsProbe(session);
  if (session.profile.graphicsMode == 0) {
    reportNoGraphics(session);
    return;
  }
  session.io.graphics.setMode(session.profile.graphicsMode);
  showDiagram(session, table);
}

}  // namespace tvx
