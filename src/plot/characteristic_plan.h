#pragma once
#include "core/plot_plan.h"
#include "core/test_rows.h"
#include "core/unit_settings.h"

namespace tvx {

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

}  // namespace tvx
