#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "core/test_rows.h"
#include "core/unit_settings.h"

namespace tvx {
inline namespace core {

// A value through a number mask without the alignment blanks, as a table or
// the dialog shows it: shownMask(7.126f, "##.##") == "7.13".
std::string shownMask(float value, std::string_view mask);

// The texts a written row shows in its columns; the diagram angle only with
// the phase-to-ground reference.
struct RowTexts {
  std::string alpha, nominal, low, high;
  std::optional<std::string> beta;
};
RowTexts rowTexts(const TestRow& row, AngleReference reference);

}  // namespace core
}  // namespace tvx
