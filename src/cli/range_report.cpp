/*
 * Writes checked settings as a short plain-text report, with the lines on the test current and its
 * pull-back only when a current was given.
 */
#include "cli/range_report.h"

#include "cli/value_texts.h"
#include "screen/number_format.h"

namespace tvx::cli {

namespace {

// Cuts the blanks in front of the masked number so that it can stand inside a sentence: "  7.5"
// becomes "7.5".
std::string masked(float value, std::string_view mask) {
  std::string text = formatMask(value, mask);
  return text.substr(text.find_first_not_of(' '));
}

}  // namespace

std::string rangeReport(const CheckedSettings& checked) {
  const UnitSettings& s = checked.settings;
  std::string out;
  out += "Acceptable test current (IT) range: " + masked(checked.range.low, "##.#") + " to " +
         masked(checked.range.high, "##.#") + " amps\n";
  out +=
      "Recommended test current: " +
      (checked.recommended ? masked(checked.recommended->amps, checked.recommended->mask) + " amps"
                           : std::string("none")) +
      "\n";
  out += "Effective test reach: " + masked(s.effectiveReach, "###.##") + " ohms\n";
  out += "Peak impedance: " + masked(checked.peakImpedance, "###.##") + " ohms\n";
  if (checked.currentGiven) {
    out += "Test current: " + plainNumber(s.testCurrent) + " amps, " +
           (checked.currentAccepted ? "acceptable" : "not acceptable") + "\n";
    // pullBack is a fraction, so 0.125 is written as 12.50 %. A value that pullBackAllowed rejects
    // gets words instead of a number.
    out += "Reach pull-back: " +
           (pullBackAllowed(s.pullBack) ? masked(100.0f * s.pullBack, "##.##") + " %"
                                        : std::string("100 % or more")) +
           "\n";
  }
  return out;
}

}  // namespace tvx::cli
