#pragma once
#include <string>
#include <vector>

#include "core/test_rows.h"
#include "core/unit_settings.h"
#include "tables/line_writer.h"

namespace tvx {

// The text of a table, written through a LineWriter and nothing else: no
// screen, no keyboard, no clock. The screen table interleaves its pauses
// between these parts; a file receives them back to back.

// The first line of a file or printed table: the unit title at column 15 and
// `date` at column 55.
void writeTitleLine(LineWriter& out, const UnitSettings& settings, const std::string& date);

// The settings summary and its cautions. `channelOutput` is false for the
// screen, which leaves out two empty lines to fit its rows.
void writeSettingsSummary(LineWriter& out, const UnitSettings& settings, bool channelOutput);

// The lines above the rows that name the columns.
void writeColumnHeadings(LineWriter& out, const UnitSettings& settings);

// Writes one row in its fixed columns (the diagram angle last, only when the
// readings are referred to V[phi-G]) and ends the line.
void writeRow(LineWriter& out, const TestRow& row, AngleReference reference);

// The line that ends a file or printed table: a form feed alone.
void writeTableEnd(LineWriter& out);

// The whole table of complete settings as a file receives it: the title
// line, the summary, the column headings, every written row and the end.
void writeTableText(LineWriter& out, const UnitSettings& settings, const std::string& date);

}  // namespace tvx
