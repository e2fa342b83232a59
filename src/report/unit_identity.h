#pragma once
#include <string>
#include <vector>

#include "core/test_plan.h"
#include "report/cairo_canvas.h"
#include "report/canvas.h"

namespace tvx::report {

inline constexpr double kIdentityFontSize = 7.5;
inline constexpr double kIdentityLine = 10;

// The relay and the test under a unit's headline: the station, the bay, the
// model, the serial and the setting group, then `testLine`. Nothing is cut:
// a line too long for the page wraps onto further lines. Laid out in
// `canvas` at the identity's font.
std::vector<std::string> identityLines(Canvas& canvas, const core::TestPlan& plan,
                                       const std::string& testLine);

// The lines from the baseline `y` down.
void drawIdentity(Canvas& canvas, double y, const std::vector<std::string>& lines);

}  // namespace tvx::report
