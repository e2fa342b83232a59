#pragma once
#include <optional>
#include <vector>

#include "core/circle_through_points.h"
#include "core/test_rows.h"
#include "core/unit_settings.h"

namespace tvx {
inline namespace core {

// The reverse layout is for M4 and M4G set to Reverse: the characteristic
// lies down and to the left, the legend at the bottom.
enum class PlotLayout { Forward, Reverse };

struct PlotArc {
  PlotCircle circle;
  float startDegrees = 0;  // counterclockwise from +R, 0 to 360
  float endDegrees = 0;
};

// Everything the R-X diagram shows, in volts (impedance times test current),
// worked out from the settings and the finished table. Single precision as
// the table's own figures are, except for the arcs' circles.
struct PlotPlan {
  float scale = 0;  // S, the length the layout is measured in
  PlotLayout layout = PlotLayout::Forward;
  std::vector<PlanePoint> balancePoints;     // B(k), theoretical
  std::vector<PlanePoint> pulledBackPoints;  // C(k), with the reach pull-back
  PlanePoint axisStart;                      // E1
  PlanePoint axisEnd;                        // E2
  // Absent only for a table too short to hold the row an arc goes through.
  std::optional<PlotArc> arcA;
  std::optional<PlotArc> arcB;
};

PlotPlan planCharacteristic(const UnitSettings& settings, const TestTable& table);

// The diagram angle of a row: its reading plus 30 degrees with the
// phase-to-ground reference, the reading itself otherwise (the row's beta).
float diagramAngle(const UnitSettings& settings, const TestRow& row);

// The diagram's volts per ohm of the test loop: the test current, divided by
// the square root of 3 where a phase unit's voltages are taken phase to
// ground; the plot's own reaches are placed by the same relation.
double voltsPerOhm(const UnitSettings& settings);

// The point of the diagram at `volts` in the direction `degrees`, as the
// balance points are placed.
PlanePoint diagramPoint(float volts, float degrees);

}  // namespace core
}  // namespace tvx
