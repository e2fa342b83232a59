#pragma once
#include <string>

#include "core/unit_settings.h"

namespace tvx::cli {

// The table of complete settings exactly as the interactive program writes
// it to a file: code page 437, CR LF line ends, the first line with the unit
// title and `today` ("mm-dd-yyyy"), the settings summary, the column
// headings, the rows and the closing form-feed line. It is written by the
// same table writer the interactive program uses, into memory.
std::string tableFileText(const UnitSettings& settings, const std::string& today);

}  // namespace tvx::cli
