/*
 * Joins the unit title, rid of its frame, and the date with one space, which is left out when
 * either is empty.
 */
#include "tables/print_job_title.h"

#include "core/blanks.h"

namespace tvx {

std::string printJobTitle(std::string_view unitTitle, std::string_view date) {
  constexpr std::string_view kFrame = "* ";
  std::string title = withoutBlanks(unitTitle, kFrame);
  if (title.empty()) return std::string(date);
  if (!date.empty()) title.append(" ").append(date);
  return title;
}

}  // namespace tvx
