/*
 * Writes one unit's checked settings, derived values and table rows as JSON or as CSV. The
 * settings and derived values first become lists of entries, and both formats are made from the
 * same lists, so a value added there appears in both. Rows are written by separate code for each
 * format, so a new row value has to be added twice. Numbers go out at full precision, with the
 * rounded texts that a person sees beside them.
 */
#include "formats/table_data.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <variant>
#include <vector>

#include "core/measuring_unit.h"
#include "core/number_format.h"
#include "core/value_texts.h"
#include "formats/csv.h"
#include "formats/json.h"

namespace tvx::formats {

namespace {

// The shortest decimal that reads back as the same float; JSON has no
// infinities, so those (which the settings' limits rule out) become null.
std::string exact(float value) {
  // Infinity and NaN both end here. Finite values follow the float overload of to_chars, so 0.1f
  // gives "0.1" and not the longer digits of its double.
  if (!std::isfinite(value)) return "null";
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  // to_chars writes no terminating zero, so the end has to come from result.ptr.
  return std::string(buffer, result.ptr);
}

// One named value of the settings or the derived values; `shown` is the
// text the dialog or the heading writes for it, where it writes one through
// a mask.
struct Entry {
  // The name becomes the JSON key and the CSV label. "shown" must not be used, because jsonObject
  // stores the masked texts under that key.
  std::string name;
  // Both writers take whatever is not a string to be a float, so a third alternative would make
  // their std::get throw until they handle it.
  std::variant<std::string, float> value;
  std::optional<std::string> shown;
};

// Entries that do not apply to the kind of unit are left out rather than written as empty or zero,
// so a consumer has to expect missing names.
std::vector<Entry> settingEntries(const UnitSettings& s) {
  const MeasuringUnit unit = s.unitKind;
  std::vector<Entry> e;
  e.push_back({"unit", std::string(menuName(unit)), {}});
  e.push_back({"title", s.unitTitle, {}});
  e.push_back({"ratedCurrent", s.ratedCurrent, {}});
  if (hasReachDirection(unit)) {
    const bool forward = s.reachDirection == ReachDirection::Forward;
    e.push_back({"direction", std::string(forward ? "forward" : "reverse"), {}});
  }
  e.push_back({"reach", s.reach, {}});
  if (unit == MeasuringUnit::M4) e.push_back({"offsetFraction", s.offsetFraction, {}});
  e.push_back({"thetaZ1", s.thetaZ1, {}});
  if (isGroundUnit(unit)) {
    e.push_back({"thetaZ0", s.thetaZ0, {}});
    e.push_back({"k0", s.k0, {}});
  }
  e.push_back({"tau", s.tau, {}});
  e.push_back({"testCurrent", s.testCurrent, {}});
  e.push_back({"alphaStep", s.alphaStep, {}});
  if (isPhaseUnit(unit)) {
    const bool toGround = s.angleReference == AngleReference::PhaseToGround;
    e.push_back({"reference", std::string(toGround ? "phase-ground" : "phase-phase"), {}});
  }
  return e;
}

// Values without a mask have no shown text, and only the exact number is written for them.
std::vector<Entry> derivedEntries(const CheckedSettings& checked) {
  const UnitSettings& s = checked.settings;
  std::vector<Entry> e;
  e.push_back({"effectiveReach", s.effectiveReach, shownMask(s.effectiveReach, "###.##")});
  e.push_back({"replicaAngle", s.replicaAngle, shownMask(s.replicaAngle, "##")});
  if (s.unitKind == MeasuringUnit::M4) {
    e.push_back({"forwardTestReach", s.forwardTestReach, {}});
    e.push_back({"reverseTestReach", s.reverseTestReach, {}});
    e.push_back({"offsetReach", s.offsetReach, shownMask(s.offsetReach, "###.##")});
  }
  e.push_back({"peakImpedance", checked.peakImpedance, {}});
  e.push_back({"currentRangeLow", s.currentRangeLow, shownMask(s.currentRangeLow, "##.#")});
  e.push_back({"currentRangeHigh", s.currentRangeHigh, shownMask(s.currentRangeHigh, "##.#")});
  // A table has an accepted current, so there is always a recommendation.
  if (const auto& r = checked.recommended) {
    // The mask comes with the recommendation, unlike the fixed masks of the other values.
    e.push_back({"recommendedCurrent", r->amps, shownMask(r->amps, r->mask)});
  }
  e.push_back({"pullBack", s.pullBack, {}});
  // The fraction and the percentage both go out: a pullBack of 0.05 gives a pullBackPercent of 5.
  const float percent = 100.0f * s.pullBack;
  e.push_back({"pullBackPercent", percent, shownMask(percent, "##.##")});
  return e;
}

Json jsonObject(const std::vector<Entry>& entries) {
  Json out = Json::object();
  Json shownPart = Json::object();
  for (const Entry& e : entries) {
    if (const auto* text = std::get_if<std::string>(&e.value)) {
      out[e.name] = *text;
    } else {
      out[e.name] = jsonNumber(std::get<float>(e.value));
    }
    if (e.shown) shownPart[e.name] = *e.shown;
  }
  // Added only when some entry has a masked text, so the settings, which have none, get no "shown"
  // object.
  if (!shownPart.empty()) out["shown"] = shownPart;
  return out;
}

// The exact beta is written for each row, but its text only where rowTexts gives one; in the CSV
// that column is then empty.
Json jsonRow(const TestRow& row, AngleReference reference) {
  const RowTexts t = rowTexts(row, reference);
  Json out = {{"alpha", jsonNumber(row.alpha)},
              {"shownAlpha", jsonNumber(row.shownAlpha)},
              {"beta", jsonNumber(row.beta)},
              {"nominalVolts", jsonNumber(row.nominalVolts)},
              {"pulledBackVolts", jsonNumber(row.pulledBackVolts)},
              {"lowVolts", jsonNumber(row.lowVolts)},
              {"highVolts", jsonNumber(row.highVolts)},
              {"written", row.written}};
  Json shown = {
      {"alpha", t.alpha}, {"nominalVolts", t.nominal}, {"lowVolts", t.low}, {"highVolts", t.high}};
  if (t.beta) shown["beta"] = *t.beta;
  out["shown"] = shown;
  return out;
}

// One line per entry, as in "# pullBack,0.05", with the masked text as a third field where there
// is one. These lines stand before the column names, so whoever reads the CSV has to skip lines
// that start with "#".
std::string csvComments(const std::vector<Entry>& entries) {
  std::string out;
  for (const Entry& e : entries) {
    const auto* text = std::get_if<std::string>(&e.value);
    out += "# " + e.name + "," + (text ? csvField(*text) : exact(std::get<float>(e.value)));
    if (e.shown) {
      out += ',';
      out += csvField(*e.shown);
    }
    out += "\n";
  }
  return out;
}

}  // namespace

Json settingsJson(const CheckedSettings& checked) {
  return jsonObject(settingEntries(checked.settings));
}

Json derivedJson(const CheckedSettings& checked) { return jsonObject(derivedEntries(checked)); }

std::string tableJson(const CheckedSettings& checked, const TestTable& table) {
  const AngleReference reference = checked.settings.angleReference;
  Json out = Json::object();
  out["format"] = kJsonFormatVersion;
  out["settings"] = settingsJson(checked);
  out["derived"] = derivedJson(checked);
  // Set before the loop, so that a table without rows still has "rows", as an empty array.
  out["rows"] = Json::array();
  for (const TestRow& row : table.rows) out["rows"].push_back(jsonRow(row, reference));
  return out.dump(2) + "\n";
}

std::string tableCsv(const CheckedSettings& checked, const TestTable& table) {
  const AngleReference reference = checked.settings.angleReference;
  std::string out = csvComments(settingEntries(checked.settings));
  out += csvComments(derivedEntries(checked));
  out +=
      "alpha,shownAlpha,beta,nominalVolts,pulledBackVolts,lowVolts,highVolts,written,"
      "shownAlphaText,nominalText,lowText,highText,betaText\n";
  // Rows that are not marked written are put out too, with false in that column. The order here
  // has to follow the header above: eight exact values, then the five texts.
  for (const TestRow& row : table.rows) {
    const RowTexts t = rowTexts(row, reference);
    out += exact(row.alpha) + "," + exact(row.shownAlpha) + "," + exact(row.beta) + "," +
           exact(row.nominalVolts) + "," + exact(row.pulledBackVolts) + "," + exact(row.lowVolts) +
           "," + exact(row.highVolts) + "," + (row.written ? "true" : "false") + "," + t.alpha +
           "," + t.nominal + "," + t.low + "," + t.high + "," + t.beta.value_or("") + "\n";
  }
  return out;
}

}  // namespace tvx::formats
