/*
 * Strips the frame from a unit title and adds the date.
 */
#include "tables/print_job_title.h"

namespace tvx {

std::string printJobTitle(std::string_view unitTitle, std::string_view date) {
  constexpr std::string_view kFrame = "* ";
  std::size_t first = unitTitle.find_first_not_of(kFrame);
  // A title that is empty or all stars and blanks leaves just the date.
  if (first == std::string_view::npos) return std::string(date);
  std::size_t last = unitTitle.find_last_not_of(kFrame);
  std::string title(unitTitle.substr(first, last - first + 1));
  if (!date.empty()) title.append(" ").append(date);
  return title;
}

}  // namespace tvx
