/*
 * Writes numbers, lists of allowed settings and table rows as text. choiceText, rangeText and
 * tauText all build on plainNumber, so a value reads the same in each of them.
 */
#include "core/value_texts.h"

#include <cstdio>

#include "core/blanks.h"
#include "core/number_format.h"
#include "core/settings_rules.h"

namespace tvx {
inline namespace core {

std::string plainNumber(float value) {
  const std::string text = withoutBlanks(formatPlain(value), " ");
  // Index of the first character after a minus sign: "-.5" gives 1, and the zero goes in there to
  // make "-0.5".
  const std::size_t digits = text.front() == '-' ? 1 : 0;
  if (text[digits] != '.') return text;
  // ".5" reads "0.5": the zero goes in front of the point.
  std::string withZero(text, 0, digits);
  withZero += '0';
  withZero.append(text, digits);
  return withZero;
}

std::string trimmedDecimals(double value, int decimals) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  std::string out = text;
  // Only zeros after a point may go; without this check "100" would become "1". "21.0000" is cut
  // to "21." and then loses its point.
  if (out.find('.') != std::string::npos) {
    out.erase(out.find_last_not_of('0') + 1);
    if (out.back() == '.') out.pop_back();
  }
  return out;
}

std::string choiceText(std::span<const float> values) {
  std::string text;
  for (std::size_t i = 0; i < values.size(); ++i) {
    // Only the last value is joined with "or"; a single value stands alone and no values give an
    // empty text.
    if (i > 0) text += i + 1 == values.size() ? " or " : ", ";
    text += plainNumber(values[i]);
  }
  return text;
}

std::string rangeText(float low, float high) {
  return plainNumber(low) + " to " + plainNumber(high);
}

std::string tauText(MeasuringUnit unit) {
  if (unit == MeasuringUnit::MOB) return rangeText(kSmallestMobTau, kLargestMobTau);
  const std::span<const float> listed = listedTaus(unit);
  if (listed.empty()) return "fixed at " + plainNumber(kFixedTau);
  return choiceText(listed);
}

RowTexts rowTexts(const TestRow& row, AngleReference reference) {
  RowTexts t{shownMask(row.shownAlpha, "+###.#"),
             shownMask(row.nominalVolts, "###.##"),
             shownMask(row.lowVolts, "###.##"),
             shownMask(row.highVolts, "###.##"),
             {}};
  // Taken from the shown reading, so the diagram angle wraps along with it: a row at 375 shown as
  // -15 gives 15.
  if (reference == AngleReference::PhaseToGround) t.beta = shownMask(row.shownAlpha + 30, "+###.#");
  return t;
}

}  // namespace core
}  // namespace tvx
