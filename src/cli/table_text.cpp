/*
 * Runs the table writer against a line writer in memory and returns the collected text.
 */
#include "cli/table_text.h"

#include "tables/line_writer.h"
#include "tables/table_writer.h"

namespace tvx::cli {

std::string tableFileText(const UnitSettings& settings, const std::string& today) {
  TextLineWriter out;
  writeTableText(out, settings, today);
  return out.text();
}

}  // namespace tvx::cli
