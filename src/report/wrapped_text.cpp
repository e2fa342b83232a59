/*
 * Fills lines greedily, measuring each candidate with the canvas. A word joins the current line
 * while the result fits; otherwise that line is closed, and a word wider than a whole line is cut
 * until its remainder fits.
 */
#include "report/wrapped_text.h"

namespace tvx::report {

namespace {

// UTF-8 continuation bytes have the form 10xxxxxx, so a cut never lands before one.
bool startsCharacter(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) != 0x80; }

// The longest start of `word` that fits, at least one character so that
// every line takes something.
std::size_t fittingPart(Canvas& canvas, const std::string& word, double width) {
  std::size_t fits = 0;
  for (std::size_t end = 1; end <= word.size(); ++end) {
    if (end < word.size() && !startsCharacter(word[end])) continue;
    // The first character is taken even when too wide; returning 0 would keep the caller's cutting
    // loop from ending.
    if (fits != 0 && canvas.textWidth(word.substr(0, end)) > width) break;
    fits = end;
  }
  return fits;
}

}  // namespace

std::vector<std::string> wrappedLines(Canvas& canvas, std::string_view utf8, double width) {
  const std::string text = wellFormedUtf8(utf8);
  std::vector<std::string> lines;
  std::string line;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t space = text.find(' ', at);
    std::string word = text.substr(at, space == std::string::npos ? std::string::npos : space - at);
    at = space == std::string::npos ? text.size() : space + 1;
    if (word.empty()) continue;
    const std::string joined = line.empty() ? word : line + " " + word;
    if (canvas.textWidth(joined) <= width) {
      line = joined;
      continue;
    }
    if (!line.empty()) lines.push_back(line);
    line.clear();
    while (canvas.textWidth(word) > width) {
      const std::size_t part = fittingPart(canvas, word, width);
      lines.push_back(word.substr(0, part));
      word.erase(0, part);
    }
    line = word;
  }
  // An empty line is added only when there is no other, as for all-space text.
  if (!line.empty() || lines.empty()) lines.push_back(line);
  return lines;
}

}  // namespace tvx::report
