#pragma once
#include "platform/platform.h"
#include "shell/display_profile.h"
#include "settings/unit_settings.h"

namespace tvx {

// The state of one run: the outside world, how the display is used, and the
// settings of the unit being tested. Every screen of the program works on it.
struct Session {
  explicit Session(platform::Platform& platform) : io(platform) {}

  platform::Platform& io;
  DisplayProfile profile;
  UnitSettings settings;

  platform::Console& console() { return io.console; }
  platform::TextScreen& screen() { return io.console.screen(); }
  // Sets the normal colours of the profile.
  void normalColours() { screen().setColors(profile.foreground, profile.background); }
  // Sets the light-grey panel colours of the profile.
  void panelColours() { screen().setColors(profile.panelForeground, DisplayProfile::panelBackground); }
};

}  // namespace tvx
