#pragma once
#include <string>

namespace tvx::cli {

// Today's local date as "mm-dd-yyyy", the form of a table's first line.
std::string todayMmDdYyyy();

}  // namespace tvx::cli
