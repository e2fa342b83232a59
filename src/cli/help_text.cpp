#include "cli/help_text.h"

#include "core/blanks.h"

namespace tvx::cli {

namespace {

// Where the lines after the first go on: under the description of an option
// line ("  --name TYPE   description"), else at the line's own indentation.
std::size_t hangingIndent(std::string_view line) {
  const std::size_t indent = line.find_first_not_of(' ');
  const std::size_t gap = line.find("  ", indent);
  if (gap == std::string_view::npos) return indent;
  const std::size_t description = line.find_first_not_of(' ', gap);
  return description == std::string_view::npos ? indent : description;
}

void wrapLine(std::string_view line, std::size_t width, std::string& out) {
  const std::size_t indent = line.find_first_not_of(' ');
  if (line.size() <= width || indent == std::string_view::npos) {
    out.append(line);
    return;
  }
  const bool example = line.substr(indent).starts_with("tvxtest ");
  const std::string continuation = example ? " \\" : "";
  const std::size_t next = example ? indent + 2 : hangingIndent(line);
  std::size_t start = 0;  // of the rest still to write, within line
  std::string lead;       // the blanks before a continued line
  for (;;) {
    const std::size_t room = width - lead.size();
    std::string_view rest = line.substr(start);
    if (rest.size() <= room) {
      out += lead;
      out.append(rest);
      return;
    }
    // The last blank that leaves room for the continuation mark.
    std::size_t cut = rest.rfind(' ', room - continuation.size());
    if (cut == std::string_view::npos || cut <= (lead.empty() ? indent : 0)) {
      cut = rest.find(' ', room);
      if (cut == std::string_view::npos) {
        out += lead;
        out.append(rest);
        return;
      }
    }
    out += lead;
    out += withoutTrailingBlanks(rest.substr(0, cut), " ");
    const std::size_t following = rest.find_first_not_of(' ', cut);
    if (following == std::string_view::npos) return;  // only blanks were left
    out += continuation + "\n";
    start += following;
    lead.assign(next, ' ');
  }
}

}  // namespace

std::string wrappedHelp(std::string_view text, std::size_t width) {
  std::string out;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    const bool lastLine = end == std::string_view::npos;
    if (lastLine) end = text.size();
    wrapLine(text.substr(start, end - start), width, out);
    if (!lastLine) out += '\n';
    start = end + 1;
  }
  return out;
}

}  // namespace tvx::cli
