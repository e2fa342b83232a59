#include "report/cairo_canvas.h"

#include <vector>

#include "platform/utf8.h"
#include "report/font_faces.h"

namespace tvx::report {

// Cairo refuses the whole document for one malformed sequence, and a file
// name from the command line may be in another encoding.
std::string wellFormedUtf8(std::string_view text) {
  std::string out;
  while (!text.empty()) {
    const platform::Utf8Read read = platform::readUtf8(text);
    if (read.valid) {
      out.append(text.substr(0, read.length));
      text.remove_prefix(read.length);
    } else {
      out += '?';
      text.remove_prefix(1);
    }
  }
  return out;
}

void CairoCanvas::colour(Rgb c) { cairo_.set_source_rgb(cr_, c.r, c.g, c.b); }

void CairoCanvas::font(Face face, double size) {
  const FontFace& f = faceOf(face);
  if (cairo_font_face_t* found = fontFace(cairo_, f.family, f.weight == CAIRO_FONT_WEIGHT_BOLD)) {
    cairo_.set_font_face(cr_, found);
  } else {
    cairo_.select_font_face(cr_, f.family, CAIRO_FONT_SLANT_NORMAL, f.weight);
  }
  cairo_.set_font_size(cr_, size);
}

void CairoCanvas::text(double x, double y, std::string_view utf8) {
  cairo_.move_to(cr_, x, y);
  cairo_.show_text(cr_, wellFormedUtf8(utf8).c_str());
}

double CairoCanvas::textWidth(std::string_view utf8) {
  cairo_text_extents_t extents;
  cairo_.text_extents(cr_, wellFormedUtf8(utf8).c_str(), &extents);
  return extents.x_advance;
}

std::string CairoCanvas::fitted(std::string_view utf8, double width, Keep keep) {
  const std::string whole = wellFormedUtf8(utf8);
  if (textWidth(whole) <= width) return whole;
  static constexpr std::string_view kEllipsis = "\u2026";
  // The character boundaries; the longest part kept that fits is searched
  // for, since a text from a plan may be of any length.
  std::vector<std::size_t> starts;
  for (std::size_t i = 0; i < whole.size(); ++i)
    if ((static_cast<unsigned char>(whole[i]) & 0xC0) != 0x80) starts.push_back(i);
  starts.push_back(whole.size());
  auto shortened = [&](std::size_t kept) {
    const std::size_t n = starts.size() - 1;
    if (keep == Keep::Start) {
      std::string part = whole.substr(0, starts[kept]);
      part.erase(part.find_last_not_of(' ') + 1);
      return part + std::string(kEllipsis);
    }
    std::string part = whole.substr(starts[n - kept]);
    part.erase(0, part.find_first_not_of(' '));
    return std::string(kEllipsis) + part;
  };
  std::size_t fits = 0, tooLong = starts.size() - 1;
  while (tooLong - fits > 1) {
    const std::size_t kept = (fits + tooLong) / 2;
    (textWidth(shortened(kept)) <= width ? fits : tooLong) = kept;
  }
  return shortened(fits);
}

void CairoCanvas::textRight(double right, double y, std::string_view utf8) {
  text(right - textWidth(utf8), y, utf8);
}

void CairoCanvas::line(double x1, double y1, double x2, double y2, double width) {
  cairo_.set_line_width(cr_, width);
  cairo_.move_to(cr_, x1, y1);
  cairo_.line_to(cr_, x2, y2);
  cairo_.stroke(cr_);
}

}  // namespace tvx::report
