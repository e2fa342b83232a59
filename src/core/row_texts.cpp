/*
 * Turns a table row into the strings of its columns, by formatting each value through its mask and
 * cutting the blanks in front.
 */
#include "core/row_texts.h"

#include "core/number_format.h"

namespace tvx {
inline namespace core {

std::string shownMask(float value, std::string_view mask) {
  std::string text = formatMask(value, mask);
  return text.substr(text.find_first_not_of(' '));
}

RowTexts rowTexts(const TestRow& row, AngleReference reference) {
  RowTexts t{shownMask(row.shownAlpha, "+###.#"),
             shownMask(row.nominalVolts, "###.##"),
             shownMask(row.lowVolts, "###.##"),
             shownMask(row.highVolts, "###.##"),
             {}};
  // Built on the shown angle, whereas diagramAngle adds its 30 degrees to `alpha`.
  if (reference == AngleReference::PhaseToGround) t.beta = shownMask(row.shownAlpha + 30, "+###.#");
  return t;
}

}  // namespace core
}  // namespace tvx
