#pragma once
#include <optional>
#include <span>
#include <string>

#include "core/measuring_unit.h"
#include "core/test_rows.h"
#include "core/unit_settings.h"

namespace tvx {
inline namespace core {

// The allowed values of the settings as the command line's messages and
// help write them, taken from the dialog's own rules.

// A number as a command line would give it: shortest form, a zero before
// the point ("0.01", "250", "1.401298E-45").
std::string plainNumber(float value);
// A number to at most `decimals` decimals, without trailing zeros or a
// trailing point: 21, 4.2, 3.2133.
std::string trimmedDecimals(double value, int decimals);
// "1 or 5", "5, 10 or 15".
std::string choiceText(std::span<const float> values);
// "0.01 to 50".
std::string rangeText(float low, float high);
// The timer angles of a unit: "90, 105 or 120", "30 to 130", "fixed at 90".
std::string tauText(MeasuringUnit unit);

// The texts a written row shows in its columns; the diagram angle only with
// the phase-to-ground reference.
struct RowTexts {
  std::string alpha, nominal, low, high;
  std::optional<std::string> beta;
};
RowTexts rowTexts(const TestRow& row, AngleReference reference);

}  // namespace core
}  // namespace tvx
