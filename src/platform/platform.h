#pragma once
#include "platform/console.h"
#include "platform/devices.h"
#include "platform/graphics.h"
#include "platform/system.h"

namespace tvx::platform {

// Everything the program touches outside itself. The terminal build and the
// in-memory test double each provide one.
struct Platform {
  Console& console;
  Graphics& graphics;
  Devices& devices;
  System& system;
};

}  // namespace tvx::platform
