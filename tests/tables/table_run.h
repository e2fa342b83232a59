#pragma once
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "settings/session.h"
#include "support/memory_platform.h"
#include "support/script_run.h"
#include "tables/output_menu.h"
#include "tables/table_settings.h"

namespace tvx::testing {

// The output menu for one set of settings, driven by typed keys on the
// in-memory platform.
struct TableRun {
  explicit TableRun(const TableCase& c) { session.settings = settingsFor(c); }

  // Types the keys and runs the output menu; true when it returned to the
  // main menu, false when it waited for a key the script did not give.
  bool run(std::string_view keys) {
    return runWithKeys(mp.console, keys, [this] { OutputMenu(session); });
  }

  // Runs the output menu until F1 is pressed at the given virtual time (the
  // trap fires in the first timed wait that reaches it); true when it did.
  bool runUntilF1At(std::string_view keys, double time) {
    return testing::runUntilF1At(mp.console, keys, time, [this] { OutputMenu(session); });
  }

  const platform::TextScreen& screen() const { return mp.screen(); }

  platform::MemoryPlatform mp;
  Session session{mp.platform};
};

// The lines of a table file or print job without their CR LF ends; a line
// without one, or a bare CR or LF, fails the test.
inline std::vector<std::string> linesOf(const std::string& bytes) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < bytes.size()) {
    const std::size_t end = bytes.find("\r\n", start);
    if (end == std::string::npos) {
      ADD_FAILURE() << "last line has no CR LF: " << bytes.substr(start);
      break;
    }
    std::string line = bytes.substr(start, end - start);
    if (line.find_first_of("\r\n") != std::string::npos) ADD_FAILURE() << "stray CR or LF";
    lines.push_back(line);
    start = end + 2;
  }
  return lines;
}

// Blanks up to a column, then the text: how a line of a table file reads.
inline std::string at(int column, std::string_view text) {
  return std::string(static_cast<std::size_t>(column - 1), ' ') + std::string(text);
}

}  // namespace tvx::testing
