#pragma once
#include <vector>

#include "core/test_rows.h"
#include "core/unit_settings.h"
#include "formats/table_text.h"
#include "settings/session.h"
#include "tables/line_writer.h"

namespace tvx {

// Counts a row written to the screen; after `freeLines` of them waits at
// "<C>ontinue" on the cursor's row for C and starts counting again there.
void PagePause(Session& session, int& pageCount, int freeLines);

// Builds and writes the table of session.settings, then ends it: a line with
// a form feed alone on a file or printer, the plot offer on the screen.
// REQUIRES: the heading has been written. On the screen the cursor stands at
// column 1 of the first row of the scrolling band, and freeLines is the
// number of rows from there to the end of the band.
void writeTestTable(Session& session, formats::LineWriter& out, bool channelOutput, int freeLines);

}  // namespace tvx
