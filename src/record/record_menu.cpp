#include "record/record_menu.h"

#include <vector>

#include "record/screen_text.h"
#include "record/unit_screen.h"
#include "screen/menu_selector.h"

namespace tvx::record {

namespace {

// Keeps the box inside the screen (its inner width at most 77).
constexpr std::size_t kLongestItem = 72;

// A long name is shortened, never the counts.
std::string itemText(int item, const core::UnitResult& unit) {
  const core::Counts& c = unit.counts;
  const std::string letter = std::string(" ") + static_cast<char>('A' + item) + ")  ";
  const std::string counts = ": " + std::string(core::outcomeWords(unit.verdict)) + ", " +
                             std::to_string(c.passed) + " passed, " + std::to_string(c.failed) +
                             " failed, " + std::to_string(c.notTested) + " not tested ";
  const std::size_t around = letter.size() + counts.size();
  const std::size_t room = kLongestItem > around ? kLongestItem - around : 0;
  return letter + shortened(screenText(unit.unit->name), room) + counts;
}

}  // namespace

void RecordPlan(Session& session, const core::TestPlan& plan, Recording& recording,
                const std::string& resultsName) {
  auto& screen = session.screen();
  // Esc drops a typed value or leaves a unit: a digit typed after it, however
  // soon, is that digit and never Alt with it.
  session.console().setEscapeKey(platform::EscapeKey::AlwaysAlone);
  session.io.graphics.setMode(0);
  screen.setColumns(80);
  session.normalColours();
  screen.clear();
  for (;;) {
    std::vector<std::string> lines{" Units of the plan "};
    const auto& units = recording.result().units;
    for (std::size_t i = 0; i < units.size(); ++i)
      lines.push_back(itemText(static_cast<int>(i), units[i]));
    lines.push_back(std::string(" ") + static_cast<char>('A' + units.size()) +
                    ")  Leave (everything is saved) ");
    const int item = MenuSelector(session, lines, session.profile.panelForeground,
                                  DisplayProfile::panelBackground);
    if (item > static_cast<int>(units.size())) break;
    RecordUnit(session, plan, recording, item - 1, resultsName);
  }
  screen.showCursor(true);
  screen.setColors(7, 0);
  screen.setBorder(0);
  screen.clear();
  session.console().present();
  session.console().setEscapeKey(platform::EscapeKey::MayStartAlt);
}

}  // namespace tvx::record
