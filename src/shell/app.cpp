/*
 * Drives the program from start-up through the titles to the main menu and out again. run() keeps
 * the current stage outside its loop, so that a trap key, which arrives as a TrapFired exception,
 * can abandon whatever is being drawn and resume at another stage. F1 goes to the menu; F10
 * switches to monochrome and plays the title sequence again. From the menu, a unit passes through
 * its formula page, the settings dialog and the output menu, sharing the one session_.
 */
#include "shell/app.h"

#include <string>
#include <vector>

#include "screen/graphics_probe.h"
#include "screen/menu_selector.h"
#include "screen/screen_helpers.h"
#include "settings/settings_dialog.h"
#include "shell/description_pages.h"
#include "shell/title_pages.h"
#include "tables/output_menu.h"

namespace tvx {

namespace {

using platform::TrapKey;

const std::vector<std::string> kMainMenuLines = {
    " Main Menu ",
    " A)  M1 Phase Units -       Zone 1 ",
    " B)  MT/M3 Phase Units -    Zone 2/3 ",
    " C)  M4 Phase Units -       Zone 4 ",
    " D)  MOB Phase Unit ",
    " E)  M1G Ground Units -     Zone 1 ",
    " F)  MTG/M3G Ground Units - Zone 2/3 ",
    " G)  M4G Ground Units -     Zone 4 ",
    " H)  Program Description ",
    " I)  Exit The Program ",
};

constexpr int kDescriptionItem = 8;
constexpr int kExitItem = 9;

}  // namespace

App::App(platform::Platform& platform, int videoMode) : session_(platform) {
  session_.profile.videoMode = videoMode;
}

int App::run() {
  Stage stage = Stage::StartUp;
  std::optional<TrapKey> trap;
  for (;;) {
    try {
      // A trap action draws too, so it runs here where a second trap key can
      // interrupt it like anything else.
      if (trap) {
        TrapKey key = *trap;
        trap.reset();
        if (key == TrapKey::F1) {
          skipToMenu();
          stage = Stage::Menu;
        } else {
          forceMonochrome();
          stage = Stage::Title;
        }
      }
      if (stage == Stage::StartUp) {
        startUp();
        stage = Stage::Title;
      }
      if (stage == Stage::Title) {
        titleSequence();
        stage = Stage::Menu;
      }
      mainMenu();
      leave();
      return 0;
    } catch (const platform::TrapFired& fired) {
      // The key is noted and nothing more is done here, because an exception thrown inside this
      // handler would leave run() instead of being caught by it.
      trap = fired.key;
    }
  }
}

void App::startUp() {
  DisplayProfile& profile = session_.profile;
  if (profile.monochrome()) {
    profile.setMonochrome();
  } else {
    profile.foreground = 14;
    profile.background = 1;
    profile.panelForeground = 1;
  }
  // The traps are armed before the probe and the emblem so that both keys already work while those
  // run. An F10 restart enters at Stage::Title and does not come back through here.
  session_.console().armTrap(TrapKey::F1, true);
  session_.console().armTrap(TrapKey::F10, true);
  GraphicsProbe(session_);
  // The emblem is drawn in the 640 x 350 mode, which both of these include.
  if (profile.graphicsMode == 9 || profile.graphicsMode == 12) GraphicsTitle(session_);
}

void App::titleSequence() {
  auto& console = session_.console();
  TextTitle(session_);
  console.armTrap(TrapKey::F1, false);

  auto& screen = session_.screen();
  session_.io.graphics.setMode(0);
  screen.setColumns(80);
  session_.normalColours();
  screen.clear();
  HeaderBar(session_);
  console.armTrap(TrapKey::F10, false);

  DisclaimerPage(session_);
  IntroductionPage(session_);
  session_.normalColours();
}

void App::mainMenu() {
  for (;;) {
    // One settings object serves every pass, and a phase unit may have left PhaseToGround in it.
    // Ground units are never asked for the reference, so without this reset they would inherit
    // that answer.
    session_.settings.angleReference = AngleReference::PhaseToPhase;
    int item = MenuSelector(session_, kMainMenuLines, session_.profile.panelForeground,
                            DisplayProfile::panelBackground);
    if (item == kExitItem) return;
    if (item == kDescriptionItem) {
      programDescription();
    } else {
      // Items 1 to 7 map to entries 0 to 6, so choosing E, item 5, takes kMenuOrder[4].
      unitFlow(kMenuOrder[item - 1]);
    }
  }
}

void App::unitFlow(MeasuringUnit unit) {
  auto& screen = session_.screen();
  screen.clear();
  // The page functions write from the cursor's row. The longest, with 20 lines, ends in row 20,
  // and ClosingLines then fills rows 21 and 22.
  screen.locate(1, 1);
  switch (unit) {
    case MeasuringUnit::M4:
      ZoneFourPage(session_);
      break;
    case MeasuringUnit::M1G:
    case MeasuringUnit::MTG_M3G:
    case MeasuringUnit::M4G:
      GroundUnitPage(session_);
      break;
    default:
      PhaseUnitPage(session_);
      break;
  }
  ClosingLines(session_);
  ContinuePrompt(session_);
  screen.clear();
  // The kind must be set before the dialog, where it selects the pull-back voltage and decides
  // whether the angle reference is asked for. Fields not set here still hold the previous unit's
  // values.
  session_.settings.unitKind = unit;
  session_.settings.unitTitle = std::string(unitTitle(unit));
  SettingsDialog(session_);
  OutputMenu(session_);
}

void App::programDescription() {
  auto& screen = session_.screen();
  screen.clear();
  HeaderBar(session_);
  screen.locate(3, 1);
  ProgramDescriptionPage(session_);
  ContinuePrompt(session_);
}

void App::leave() {
  auto& screen = session_.screen();
  screen.showCursor(true);
  screen.setColors(7, 0);
  screen.setBorder(0);
  screen.clear();
  // Shown now, so a terminal without an alternate screen is left cleared
  // rather than with the menu on it.
  session_.console().present();
}

void App::skipToMenu() {
  session_.console().armTrap(TrapKey::F1, false);
  // F1 can interrupt the graphics title, so text mode has to be restored before the menu is drawn.
  session_.io.graphics.setMode(0);
  session_.screen().setColumns(80);
  session_.normalColours();
  session_.screen().clear();
}

void App::forceMonochrome() {
  session_.profile.setMonochrome();
  session_.console().armTrap(TrapKey::F10, false);
}

}  // namespace tvx
