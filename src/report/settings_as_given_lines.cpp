/*
 * Builds the text lines that set a unit's settings as the plan gives them beside the values used.
 * settingsAsGivenLines walks the list from core::givenValues, finds each value's wording in kLooks
 * by its key, and by the rounded flag either joins it to one shared sentence or gives it a line of
 * its own. A reach in primary ohms and a ground setting in another form than K0 come from other
 * fields of the unit and get their own lines. Numbers as given go through givenNumber; numbers
 * used are shown by a mask or with trimmed decimals.
 */
#include "report/settings_as_given_lines.h"

#include <charconv>
#include <string_view>

#include "core/number_format.h"
#include "core/settings_as_given.h"
#include "core/value_texts.h"

namespace tvx::report {

namespace {

constexpr std::string_view kArrow = " \u2192 ";

// How a setting is named and shown, and how the dialog rounds it.
struct SettingLook {
  std::string_view key;
  std::string_view name;
  std::string_view listName;  // within a sentence
  std::string_view unit;      // after the number: " Ω", "°", " A"
  int givenDecimals;
  std::string_view usedMask;  // empty: shown as given
  std::string_view rounding;  // "to hundredths"
};

// The keys must be spelt as core::GivenValue spells them, for they are the only link between a
// value and its wording. A mask and its rounding words belong together: "#.#" goes with tenths,
// "###" with whole degrees.
constexpr SettingLook kLooks[] = {
    {"rated", "Rated current", "rated current", " A", 0, "", ""},
    {"reach", "Reach", "reach", " Ω", 2, "###.##", "to hundredths"},
    {"offset", "Offset", "offset", " of the reach", 2, "#.##", "to hundredths"},
    {"theta-z1", "ΘZ1", "ΘZ1", "°", 0, "###", "to whole degrees"},
    {"theta-z0", "ΘZ0", "ΘZ0", "°", 0, "###", "to whole degrees"},
    {"k0", "K0", "K0", "", 1, "#.#", "to tenths"},
    {"tau", "τ", "τ", "°", 0, "###", "to whole degrees"},
    {"current", "Test current", "test current", " A", 0, "", ""},
};

// A key not in the table gets the first entry, so the reference returned is valid for every key.
const SettingLook& lookOf(std::string_view key) {
  for (const SettingLook& look : kLooks)
    if (look.key == key) return look;
  return kLooks[0];
}

std::string used(const SettingLook& look, float value) {
  return look.usedMask.empty() ? core::trimmedDecimals(value, 4)
                               : core::shownMask(value, look.usedMask);
}

std::string converted(double value) { return core::trimmedDecimals(value, 4); }

// unit.primary must hold a value, which the caller tests. At CT 600/5 and VT 138000/115 a reach of
// 48.0 Ω primary is 48 x 120 / 1200 = 4.8 Ω secondary, which hundredths hold, so no note on
// rounding follows; otherwise the note gives the secondary value before rounding.
std::string primaryReachLine(const core::PlanUnit& unit, const core::RelayIdentity& relay) {
  const float reach = unit.checked.settings.reach;
  std::string line = "Reach " + givenNumber(unit.primary->primaryOhms, 1) + " Ω primary at CT " +
                     relay.ctRatio.value_or("") + ", VT " + relay.vtRatio.value_or("") +
                     std::string(kArrow) + core::shownMask(reach, "###.##") + " Ω";
  if (core::roundingChanged(unit.primary->secondaryOhms, reach))
    line += " (" + converted(unit.primary->secondaryOhms) +
            " Ω secondary; the dialog rounds to hundredths)";
  return line;
}

// The pair first and second is a magnitude and an angle for KeFactor, and two ratios for any other
// form. The caller keeps the K0 form away, which would otherwise be written as RE/RL.
std::string groundFormLine(const core::GroundConversion& g, const UnitSettings& s) {
  std::string line =
      g.form == core::GroundForm::KeFactor
          ? "kE " + givenNumber(g.first, 2) + " ∠ " + givenNumber(g.second, 1) + "°"
          : "RE/RL " + givenNumber(g.first, 2) + ", XE/XL " + givenNumber(g.second, 2);
  line += std::string(kArrow) + "K0 " + core::shownMask(s.k0, "#.#") + ", ΘZ0 " +
          core::shownMask(s.thetaZ0, "###") + "°";
  std::vector<std::string> notes;
  if (core::roundingChanged(g.k0, s.k0)) notes.push_back("K0 " + converted(g.k0) + " to tenths");
  if (core::roundingChanged(g.thetaZ0, s.thetaZ0))
    notes.push_back("ΘZ0 " + converted(g.thetaZ0) + "° to whole degrees");
  // K0 and ΘZ0 round independently, so there are none, one or two notes. The words "the dialog
  // rounds" stand once and serve both.
  if (!notes.empty()) {
    line += " (the dialog rounds " + notes[0];
    if (notes.size() > 1) line += " and " + notes[1];
    line += ")";
  }
  return line;
}

}  // namespace

// std::to_chars without a precision writes the shortest text that reads back as the same double,
// so no given digit is lost, and 32 characters hold any double.
std::string givenNumber(double value, int decimals) {
  char buffer[32];
  std::string text(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
  // A text with an exponent stays as it is: zeros put after the exponent would change its value.
  if (text.find_first_of("eE") == std::string::npos) {
    const std::size_t point = text.find('.');
    const int has = point == std::string::npos ? 0 : static_cast<int>(text.size() - point - 1);
    // Zeros are only added, never digits removed: 0.8 with 2 decimals becomes "0.80", 5 with 1
    // becomes "5.0", and 74.6 with 0 stays "74.6".
    if (decimals > has)
      text += (point == std::string::npos ? "." : "") + std::string(decimals - has, '0');
  }
  if (text.front() == '-') text.replace(0, 1, "\u2212");
  return text;
}

std::vector<std::string> settingsAsGivenLines(const core::PlanUnit& unit,
                                              const core::RelayIdentity& relay) {
  std::string asGiven;
  std::vector<std::string> changed;
  for (const core::GivenValue& v : core::givenValues(unit)) {
    const SettingLook& look = lookOf(v.key);
    const std::string unitText(look.unit);
    const std::string given = givenNumber(v.given, look.givenDecimals) + unitText;
    if (v.rounded) {
      changed.push_back(std::string(look.name) + " " + given + std::string(kArrow) +
                        used(look, static_cast<float>(v.used)) + unitText + " (the dialog rounds " +
                        std::string(look.rounding) + ")");
    } else {
      asGiven += (asGiven.empty() ? "" : ", ") + std::string(look.listName) + " " + given;
    }
    // A reach in primary ohms where the dialog asks the reach.
    if (v.key == "rated" && unit.primary) changed.push_back(primaryReachLine(unit, relay));
  }
  if (unit.ground && unit.ground->form != core::GroundForm::K0)
    changed.push_back(groundFormLine(*unit.ground, unit.checked.settings));
  // The sentence of values used as given comes first wherever they stood in the list, and is left
  // out when there are none. The other lines keep the order in which they were found.
  std::vector<std::string> out;
  if (!asGiven.empty()) out.push_back("Used as the plan gives them: " + asGiven);
  for (std::string& line : changed) out.push_back(std::move(line));
  return out;
}

}  // namespace tvx::report
