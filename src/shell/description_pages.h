#pragma once
#include "settings/session.h"

namespace tvx {

// Each writes its fixed lines from the cursor's row and leaves the cursor at
// column 1 of the row after its last line.
void PhaseUnitPage(Session& session);
void GroundUnitPage(Session& session);
void ZoneFourPage(Session& session);
void ClosingLines(Session& session);
void ProgramDescriptionPage(Session& session);

}  // namespace tvx
