#include "cli/range_report.h"

#include "screen/number_format.h"

namespace tvx::cli {

namespace {

std::string masked(float value, std::string_view mask) {
  std::string text = formatMask(value, mask);
  return text.substr(text.find_first_not_of(' '));
}

// The entered current as typed back in the plain form, without its blanks
// and with a zero before the point, as a command line would write it.
std::string plainAmps(float amps) {
  std::string text = formatPlain(amps);
  text.erase(text.find_last_not_of(' ') + 1);
  text.erase(0, text.find_first_not_of(' '));
  if (text.front() == '.') text.insert(0, "0");
  return text;
}

}  // namespace

std::string rangeReport(const CheckedSettings& checked) {
  const UnitSettings& s = checked.settings;
  std::string out;
  out += "Acceptable test current (IT) range: " + masked(checked.range.low, "##.#") + " to " +
         masked(checked.range.high, "##.#") + " amps\n";
  out += "Recommended test current: " + masked(checked.range.high, "##.#") + " amps\n";
  out += "Effective test reach: " + masked(s.effectiveReach, "###.##") + " ohms\n";
  out += "Peak impedance: " + masked(checked.peakImpedance, "###.##") + " ohms\n";
  if (checked.currentGiven) {
    out += "Test current: " + plainAmps(s.testCurrent) + " amps, " +
           (checked.currentAccepted ? "acceptable" : "not acceptable") + "\n";
    out += "Reach pull-back: " + masked(100.0f * s.pullBack, "##.##") + " %\n";
  }
  return out;
}

}  // namespace tvx::cli
