/*
 * Takes the text of the unit's whole table, as the table file has it, and keeps what stands
 * between its title line and its column headings.
 */
#include "report/heading_lines.h"

#include "core/blanks.h"
#include "formats/table_text.h"
#include "platform/cp437.h"

namespace tvx::report {

namespace {
// The first line of the column headings, in both of its forms.
constexpr std::string_view kColumnHeadings = "= phase angle meter reading";
}  // namespace

std::vector<std::string> headingLines(const UnitSettings& settings) {
  const std::string text = platform::printTextToUtf8(formats::tableFileText(settings, ""));
  std::vector<std::string> lines;
  std::size_t at = text.find('\n') + 1;  // after the title line
  while (at < text.size()) {
    // The last line may lack a line feed; its end is then the end of the text.
    std::size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(at, end - at);
    at = end + 1;
    if (line.find(kColumnHeadings) != std::string::npos) break;
    line = withoutLeadingBlanks(withoutTrailingBlanks(line, " \r"), " ");
    // An empty line is kept only after one with text, so a run of them shrinks to one.
    if (line.empty() && (lines.empty() || lines.back().empty())) continue;
    lines.push_back(line);
  }
  if (!lines.empty() && lines.back().empty()) lines.pop_back();
  return lines;
}

}  // namespace tvx::report
