#pragma once
#include <span>
#include <string>
#include <string_view>

#include "core/measuring_unit.h"

namespace tvx {
inline namespace core {

// The fault loops a unit measures: "A-G", "B-G", "C-G" for a ground unit,
// "A-B", "B-C", "C-A" for a phase unit.
std::span<const std::string_view> loopsOf(MeasuringUnit unit);

bool isLoopOf(MeasuringUnit unit, std::string_view loop);

// "A-G, B-G or C-G".
std::string loopChoiceText(MeasuringUnit unit);

}  // namespace core
}  // namespace tvx
