/*
 * Keeps the loop names of ground and phase units in two constant tables, which loopsOf hands out
 * as views and the other functions read.
 */
#include "core/fault_loops.h"

#include <algorithm>

namespace tvx {
inline namespace core {

namespace {
constexpr std::string_view kGroundLoops[] = {"A-G", "B-G", "C-G"};
constexpr std::string_view kPhaseLoops[] = {"A-B", "B-C", "C-A"};
}  // namespace

std::span<const std::string_view> loopsOf(MeasuringUnit unit) {
  if (isGroundUnit(unit)) return kGroundLoops;
  return kPhaseLoops;
}

bool isLoopOf(MeasuringUnit unit, std::string_view loop) {
  // The match is exact, case included: "a-g" is no loop.
  const auto loops = loopsOf(unit);
  return std::find(loops.begin(), loops.end(), loop) != loops.end();
}

std::string loopChoiceText(MeasuringUnit unit) {
  const auto loops = loopsOf(unit);
  // Relies on both tables having three entries.
  return std::string(loops[0]) + ", " + std::string(loops[1]) + " or " + std::string(loops[2]);
}

}  // namespace core
}  // namespace tvx
