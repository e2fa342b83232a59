#pragma once
#include <span>
#include <string>
#include <string_view>

namespace tvx::report {

struct Rgb {
  double r, g, b;
};

// The colours of the printed documents; each verdict also has its own
// words and mark, so a black-and-white print reads the same.
inline constexpr Rgb kBlack{0, 0, 0};
inline constexpr Rgb kGrid{0.82, 0.82, 0.82};
inline constexpr Rgb kBand{1.0, 0.82, 0.45};
inline constexpr Rgb kBandEdge{0.80, 0.50, 0.05};
inline constexpr Rgb kPass{0.0, 0.55, 0.0};
inline constexpr Rgb kFail{0.85, 0.0, 0.0};
// The PC's brown, as the recorder shows an INCOMPLETE unit.
inline constexpr Rgb kIncomplete{0.67, 0.33, 0.0};
inline constexpr Rgb kQuiet{0.40, 0.40, 0.40};

// The faces the documents are set in: DejaVu Sans for words, labels and the
// settings (its Θ and 0 are plainly different), DejaVu Sans Mono for the
// table's columns of figures; each in a regular and a bold weight.
enum class Face { Sans, SansBold, Mono, MonoBold };

enum class LineCap { Butt, Square };
// Which parts of a path a fill covers where it crosses itself: all that it
// winds round, or every other ring.
enum class FillRule { Winding, EvenOdd };

// What the sheets and reports are drawn on: a PDF's pages, an image for a
// screen, or a record of the drawing for a test. Units are the surface's,
// y pointing down from the top left corner. Texts are UTF-8; a malformed
// sequence is drawn and measured as "?" (wellFormedUtf8). Lines, arcs and
// rectangles make a path that stroke, fill or clip then use, as in PDF.
class Canvas {
 public:
  virtual ~Canvas() = default;

  virtual void colour(Rgb c) = 0;
  virtual void font(Face face, double size) = 0;
  // Text with its baseline starting at (x, y).
  virtual void text(double x, double y, std::string_view utf8) = 0;
  // How far the text in the current font advances.
  virtual double textWidth(std::string_view utf8) = 0;

  virtual void lineWidth(double width) = 0;
  virtual void lineCap(LineCap cap) = 0;
  // Dashes and gaps in turn; none for a solid line.
  virtual void dash(std::span<const double> lengths) = 0;
  virtual void fillRule(FillRule rule) = 0;
  virtual void moveTo(double x, double y) = 0;
  virtual void lineTo(double x, double y) = 0;
  // Angles in radians, growing clockwise on the page (y down); `arcNegative`
  // runs the other way round.
  virtual void arc(double x, double y, double radius, double from, double to) = 0;
  virtual void arcNegative(double x, double y, double radius, double from, double to) = 0;
  virtual void rectangle(double x, double y, double width, double height) = 0;
  virtual void newSubPath() = 0;
  virtual void closePath() = 0;
  virtual void stroke() = 0;
  virtual void fill() = 0;
  // Fills and keeps the path, for a clip by the same outline.
  virtual void fillPreserve() = 0;
  virtual void clip() = 0;
  // The colour, line, font and clip as they are, and back to them.
  virtual void save() = 0;
  virtual void restore() = 0;
  // The page drawn so far is done; what follows is on the next one.
  virtual void endPage() = 0;

  void textRight(double right, double y, std::string_view utf8);
  // The text in the current font, shortened with "…" to at most `width`
  // wide: keeping its start, or its end (a file name's end names it).
  enum class Keep { Start, End };
  std::string fitted(std::string_view utf8, double width, Keep keep = Keep::Start);
  // A stroked line of its own.
  void line(double x1, double y1, double x2, double y2, double width);
};

// The text a canvas draws: each byte of a malformed UTF-8 sequence becomes
// "?". (A PDF is refused whole for one malformed sequence, and a file name
// from the command line may be in another encoding.)
std::string wellFormedUtf8(std::string_view text);

}  // namespace tvx::report
