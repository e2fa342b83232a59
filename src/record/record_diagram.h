#pragma once
#include "core/assessment.h"
#include "platform/framebuffer.h"
#include "settings/session.h"

namespace tvx::record {

// Adds to the R-X diagram already drawn for the unit the tolerance band (the
// low and the high ends of every testable row's range, joined row by row)
// and the measured points: a filled dot for a row that passed, a cross for
// one that failed, in green and red where the mode has colours; the band
// in light cyan. A legend names the marks.
void drawMeasurements(platform::Framebuffer& canvas, const core::UnitResult& unit);

// Shows the unit's diagram with the band and the measured points until C is
// pressed, where the display has graphics; otherwise says that it has none.
// Returns on a cleared text screen.
void ShowMeasuredDiagram(Session& session, const core::UnitResult& unit);

}  // namespace tvx::record
