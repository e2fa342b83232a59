#pragma once
#include <string>
#include <string_view>

#include "settings/session.h"
#include "settings/settings_dialog.h"
#include "support/memory_platform.h"
#include "support/script_run.h"

namespace tvx::testing {

// One settings dialog driven by typed keys on the in-memory platform.
struct DialogRun {
  explicit DialogRun(MeasuringUnit unit) {
    session.settings.unitKind = unit;
    session.settings.unitTitle = std::string(unitTitle(unit));
  }

  // Types the keys and runs the dialog; true when it finished, false when it
  // waited for a key the script did not give.
  bool run(std::string_view keys) {
    return runWithKeys(mp.console, keys, [this] { SettingsDialog(session); });
  }

  const platform::TextScreen& screen() const { return mp.screen(); }
  int beeps() const { return mp.system.beeps; }
  // The row on which a text starts at the prompt column; 0 when none does.
  int rowOf(std::string_view prompt) const {
    for (int row = 1; row <= platform::TextScreen::kRows; ++row) {
      if (screen().rowText(row).substr(14, prompt.size()) == prompt) return row;
    }
    return 0;
  }

  platform::MemoryPlatform mp;
  Session session{mp.platform};
};

}  // namespace tvx::testing
