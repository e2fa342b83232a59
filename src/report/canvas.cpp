/*
 * The parts of a canvas that are the same on any surface: repairing and shortening text, and
 * shapes put together from the virtual calls.
 */
#include "report/canvas.h"

#include <vector>

#include "core/blanks.h"
#include "platform/utf8.h"

namespace tvx::report {

std::string wellFormedUtf8(std::string_view text) {
  std::string out;
  while (!text.empty()) {
    const platform::Utf8Read read = platform::readUtf8(text);
    if (read.valid) {
      out.append(text.substr(0, read.length));
      text.remove_prefix(read.length);
    } else {
      // Only one byte is dropped, so reading resumes at the next one and the loop always ends.
      out += '?';
      text.remove_prefix(1);
    }
  }
  return out;
}

std::string Canvas::fitted(std::string_view utf8, double width, Keep keep) {
  const std::string whole = wellFormedUtf8(utf8);
  if (textWidth(whole) <= width) return whole;
  static constexpr std::string_view kEllipsis = "\u2026";
  // The character boundaries; the longest part kept that fits is searched
  // for, since a text from a plan may be of any length.
  std::vector<std::size_t> starts;
  // Bytes of the form 10xxxxxx continue a character and are skipped: "aé" gives 0 and 1, then the
  // end, 3, so a cut never splits a character.
  for (std::size_t i = 0; i < whole.size(); ++i)
    if ((static_cast<unsigned char>(whole[i]) & 0xC0) != 0x80) starts.push_back(i);
  starts.push_back(whole.size());
  auto shortened = [&](std::size_t kept) {
    const std::size_t n = starts.size() - 1;
    const std::string_view text = whole;
    if (keep == Keep::Start)
      return withoutTrailingBlanks(text.substr(0, starts[kept]), " ") + std::string(kEllipsis);
    return std::string(kEllipsis) + withoutLeadingBlanks(text.substr(starts[n - kept]), " ");
  };
  // Halves the range between a count taken to fit and one too long: of 10 characters it tries 5,
  // then 2 or 7. Zero is never measured, so the least returned is the ellipsis alone.
  std::size_t fits = 0, tooLong = starts.size() - 1;
  while (tooLong - fits > 1) {
    const std::size_t kept = (fits + tooLong) / 2;
    (textWidth(shortened(kept)) <= width ? fits : tooLong) = kept;
  }
  return shortened(fits);
}

void Canvas::textRight(double right, double y, std::string_view utf8) {
  text(right - textWidth(utf8), y, utf8);
}

void Canvas::line(double x1, double y1, double x2, double y2, double width) {
  // The width stays set for later strokes.
  lineWidth(width);
  moveTo(x1, y1);
  lineTo(x2, y2);
  stroke();
}

}  // namespace tvx::report
