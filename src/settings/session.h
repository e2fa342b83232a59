#pragma once
#include "core/unit_settings.h"
#include "screen/screen_context.h"

namespace tvx {

// The state of one run: the screen context and the settings of the unit
// being tested. The screens that read or change the settings work on it.
struct Session : ScreenContext {
  explicit Session(platform::Platform& platform) : ScreenContext(platform) {}

  UnitSettings settings;
};

}  // namespace tvx
