#pragma once
#include <string>
#include <vector>

#include "core/unit_settings.h"

namespace tvx::report {

// The settings summary that heads the unit's table, with its cautions and
// notes, as the program's own heading writes it: UTF-8 lines without their
// indentation, one empty line between blocks, the column headings left out.
std::vector<std::string> headingLines(const UnitSettings& settings);

}  // namespace tvx::report
