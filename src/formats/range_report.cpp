/*
 * Builds the text of the range report from settings that were already checked: it formats the
 * results and computes no limits of its own.
 */
#include "formats/range_report.h"

#include <cmath>

#include "core/number_format.h"
#include "core/value_texts.h"

namespace tvx::formats {

namespace {

// A current of 0 or less leaves, like an infinite pull-back, no voltage to
// test with: no figure would mean anything.
std::string pullBackText(const UnitSettings& s) {
  // The pull-back must be finite before pullBackAllowed sees it; a NaN fails here too and gets the
  // wording without a figure.
  if (s.testCurrent > 0.0f && std::isfinite(s.pullBack) && pullBackAllowed(s.pullBack)) {
    // The pull-back is a fraction: 0.125 is shown as 12.5 percent.
    return shownMask(100.0f * s.pullBack, "##.##") + " %";
  }
  return "100 % or more";
}

}  // namespace

std::string rangeReport(const CheckedSettings& checked) {
  const UnitSettings& s = checked.settings;
  std::string out;
  out += "Acceptable test current (IT) range: " + shownMask(checked.range.low, "##.#") + " to " +
         shownMask(checked.range.high, "##.#") + " amps\n";
  // The recommendation brings its own mask, so its digits may differ from those of the range
  // above.
  out += "Recommended test current: " +
         (checked.recommended
              ? shownMask(checked.recommended->amps, checked.recommended->mask) + " amps"
              : std::string("none")) +
         "\n";
  out += "Effective test reach: " + shownMask(s.effectiveReach, "###.##") + " ohms\n";
  out += "Peak impedance: " + shownMask(checked.peakImpedance, "###.##") + " ohms\n";
  // Both lines depend on a current the user gave, so without one they are left out.
  if (checked.currentGiven) {
    out += "Test current: " + plainNumber(s.testCurrent) + " amps, " +
           (checked.currentAccepted ? "acceptable" : "not acceptable") + "\n";
    out += "Reach pull-back: " + pullBackText(s) + "\n";
  }
  return out;
}

}  // namespace tvx::formats
