#pragma once
#include "platform/platform.h"
#include "screen/display_profile.h"

namespace tvx {

// What every screen works with: the outside world and how the display is
// used. The screen kit takes only this, so it serves any screen without
// knowing what the program tests.
struct ScreenContext {
  explicit ScreenContext(platform::Platform& platform) : io(platform) {}

  platform::Platform& io;
  DisplayProfile profile;

  platform::Console& console() { return io.console; }
  platform::TextScreen& screen() { return io.console.screen(); }
  // Sets the normal colours of the profile.
  void normalColours() { screen().setColors(profile.foreground, profile.background); }
  // Sets the light-grey panel colours of the profile.
  void panelColours() {
    screen().setColors(profile.panelForeground, DisplayProfile::panelBackground);
  }
};

}  // namespace tvx
