#pragma once
#include <string_view>

#include "support/memory_platform.h"

namespace tvx::testing {

// Types the keys, then runs one screen of the program on the in-memory
// platform; true when it returned, false when it waited for a key the script
// did not give.
template <typename Screen>
bool runWithKeys(platform::MemoryConsole& console, std::string_view keys, Screen&& screen) {
  console.type(keys);
  try {
    screen();
    return true;
  } catch (const platform::ScriptExhausted&) {
    return false;
  }
}

// Types the keys and presses F1 at a virtual time, with the F1 trap armed,
// then runs the screen; true when the trap fired (in the first timed wait
// that reached that time).
template <typename Screen>
bool runUntilF1At(platform::MemoryConsole& console, std::string_view keys, double time,
                  Screen&& screen) {
  console.type(keys);
  console.pressAt(time, platform::Key::scan(platform::keys::kF1));
  console.armTrap(platform::TrapKey::F1, true);
  try {
    screen();
  } catch (const platform::TrapFired&) {
    return true;
  } catch (const platform::ScriptExhausted&) {
  }
  return false;
}

}  // namespace tvx::testing
