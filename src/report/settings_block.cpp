/*
 * Gathers a unit's heading lines, its settings as given and its reach pull-back, wraps them to the
 * page and queues their drawing. The wrapping comes before the place call because the height to
 * reserve depends on how many lines it yields.
 */
#include "report/settings_block.h"

#include "core/number_format.h"
#include "core/value_texts.h"
#include "report/heading_lines.h"
#include "report/settings_as_given_lines.h"
#include "report/wrapped_text.h"

namespace tvx::report {

namespace {
constexpr double kLine = 8.6;
constexpr double kFontSize = 7;
}  // namespace

void addSettingsBlock(PagedDocument& doc, const core::TestPlan& plan, const core::PlanUnit& unit) {
  const UnitSettings& s = unit.checked.settings;
  std::vector<std::string> texts = headingLines(s);
  texts.push_back("");
  for (std::string& line : settingsAsGivenLines(unit, plan.relay)) texts.push_back(std::move(line));
  texts.push_back("Reach pull-back = " + core::shownMask(100.0f * s.pullBack, "##.##") + " %");

  Canvas& measure = doc.measure();
  // The font set for measuring must be the one the closure draws with, or the lines would wrap at
  // the wrong width.
  measure.font(Face::Sans, kFontSize);
  std::vector<std::string> lines;
  for (const std::string& text : texts)
    for (std::string& line : wrappedLines(measure, text, kPageWidth - 2 * kMargin))
      lines.push_back(std::move(line));
  // Ten lines reserve 10 x 8.6 + 4 = 90 points, the 4 being space below the block.
  const double top = doc.place(kLine * static_cast<double>(lines.size()) + 4);
  doc.draw([=](Canvas& c) {
    c.colour(kBlack);
    c.font(Face::Sans, kFontSize);
    double y = top + kLine;
    for (const std::string& line : lines) {
      c.text(kMargin, y, line);
      y += kLine;
    }
  });
}

}  // namespace tvx::report
