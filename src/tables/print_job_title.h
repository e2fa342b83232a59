#pragma once
#include <string>
#include <string_view>

namespace tvx {

// The title a print queue shows for a table: the unit as the table's first
// line names it, without the stars around it, and the date, e.g.
// "TVX M1 phase units 12-23-2026" for "**  TVX M1 phase units  **".
std::string printJobTitle(std::string_view unitTitle, std::string_view date);

}  // namespace tvx
