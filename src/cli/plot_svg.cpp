/*
 * Builds an SVG document from a finished plot as one string. plotSvg takes the layout table for
 * the mode, makes a View from its window and hands shapes in world coordinates to SvgWriter, which
 * maps them through the View and appends elements to its body. Text goes another way: it is placed
 * by character cell and bypasses the View. Viewers paint elements in the order they were appended.
 */
#include "cli/plot_svg.h"

#include <cmath>
#include <cstdio>

#include "core/number_format.h"
#include "plot/plot_layout.h"

namespace tvx::cli {

namespace {

constexpr double kWidth = 640;
constexpr double kHeight = 480;
constexpr int kCellWidth = 8;  // of the 80-column text grid
constexpr double kDegreesPerRadian = 57.2958;

// Rounds to a hundredth of a drawing unit, so 106.6667 becomes 106.67. SVG needs a dot as the
// decimal point, so the numeric part of the C locale has to stay "C".
std::string number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", value);
  return text;
}

// The buffer holds exactly the hash sign, six hex digits and the terminator, so each component
// must lie within 0 to 255: 255, 170, 0 gives #ffaa00.
std::string colour(platform::Rgb rgb) {
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", rgb.r, rgb.g, rgb.b);
  return text;
}

// Quotes pass unchanged, so the result fits element content but not an attribute value.
std::string escaped(std::string_view text) {
  std::string out;
  for (char ch : text) {
    if (ch == '&')
      out += "&amp;";
    else if (ch == '<')
      out += "&lt;";
    else if (ch == '>')
      out += "&gt;";
    else
      out += ch;
  }
  return out;
}

// World coordinates (volts, y up) onto the drawing's units (y down).
class View {
 public:
  // The window edges are multiplied by s here, so coordinates given to x, y and length must
  // already carry that scale. Opposite edges must differ, since their distance is the divisor.
  View(const PlotLayoutTable& t, float s)
      : left_(t.windowLeft * s),
        right_(t.windowRight * s),
        bottom_(t.windowBottom * s),
        top_(t.windowTop * s) {}
  std::string x(double wx) const { return number((wx - left_) / (right_ - left_) * kWidth); }
  // Subtracting from the top edge turns the axis over: in a window from -3 to 3, the value 3 gives
  // 0.00, 0 gives 240.00 and -3 gives 480.00.
  std::string y(double wy) const { return number((top_ - wy) / (top_ - bottom_) * kHeight); }
  // Uses the horizontal scale alone, so a radius suits both axes only while the window is 4 : 3.
  std::string length(double w) const { return number(w / (right_ - left_) * kWidth); }

 private:
  double left_, right_, bottom_, top_;
};

class SvgWriter {
 public:
  // Only a reference to the view is kept, so the View must outlive the writer. With 30 text rows a
  // cell is 16 units high.
  SvgWriter(const View& view, int textRows, std::string ink)
      : view_(view), cellHeight_(kHeight / textRows), ink_(std::move(ink)) {}

  void circle(const char* cls, PlanePoint at, double radius, bool filled) {
    out_ += "  <circle class=\"" + std::string(cls) + "\" cx=\"" + view_.x(at.x) + "\" cy=\"" +
            view_.y(at.y) + "\" r=\"" + view_.length(radius) + "\" " +
            (filled ? "fill=\"" + ink_ + "\"" : "fill=\"none\" stroke=\"" + ink_ + "\"") + "/>\n";
  }

  void line(const char* cls, PlanePoint from, PlanePoint to) {
    out_ += "  <line class=\"" + std::string(cls) + "\" x1=\"" + view_.x(from.x) + "\" y1=\"" +
            view_.y(from.y) + "\" x2=\"" + view_.x(to.x) + "\" y2=\"" + view_.y(to.y) +
            "\" stroke=\"" + ink_ + "\"/>\n";
  }

  // Counterclockwise on the screen from the start angle to the end angle.
  void arc(const PlotArc& arc) {
    const PlanePoint c = arc.circle.centre;
    const double r = arc.circle.radius;
    auto at = [&](double degrees) {
      const double radians = degrees / kDegreesPerRadian;
      return PlanePoint{c.x + r * std::cos(radians), c.y + r * std::sin(radians)};
    };
    double span = arc.endDegrees - arc.startDegrees;
    // An end angle not above the start means the arc passes 0 degrees: 300 to 60 gives -240, then
    // 120, and the large-arc flag stays 0. From 10 to 250 the span is 240 and the flag is 1.
    if (span <= 0) span += 360;
    const PlanePoint from = at(arc.startDegrees);
    const PlanePoint to = at(arc.endDegrees);
    // With y pointing down, counterclockwise on the screen is sweep 0.
    out_ += "  <path class=\"arc\" d=\"M " + view_.x(from.x) + " " + view_.y(from.y) + " A " +
            view_.length(r) + " " + view_.length(r) + " 0 " + (span > 180 ? "1" : "0") + " 0 " +
            view_.x(to.x) + " " + view_.y(to.y) + "\" fill=\"none\" stroke=\"" + ink_ + "\"/>\n";
  }

  // Text in the character cells of the mode's grid, from row and column 1.
  void text(const char* cls, TextCell cell, std::string_view characters) {
    // In a cell 16 units high the font size is 13.6 and the baseline of row 1 lies at 12.8, which
    // leaves room below it for descenders.
    const double fontSize = cellHeight_ * 0.85;
    const double baseline = (cell.row - 1) * cellHeight_ + cellHeight_ * 0.8;
    // textLength counts the characters before escaping, so the text keeps to its 8-unit cells
    // whatever monospace font the viewer picks.
    out_ += "  <text class=\"" + std::string(cls) + "\" x=\"" +
            number((cell.column - 1) * kCellWidth) + "\" y=\"" + number(baseline) +
            "\" font-size=\"" + number(fontSize) + "\" textLength=\"" +
            number(static_cast<double>(characters.size()) * kCellWidth) +
            "\" lengthAdjust=\"spacingAndGlyphs\" fill=\"" + ink_ + "\">" + escaped(characters) +
            "</text>\n";
  }

  std::string& body() { return out_; }

 private:
  const View& view_;
  double cellHeight_;
  std::string ink_;
  std::string out_;
};

}  // namespace

std::string plotSvg(const PlotPicture& picture, float tau) {
  const PlotPlan& plan = picture.plan;
  const platform::Framebuffer& canvas = picture.canvas;
  // Layout numbers are multiplied by s below; the plan's own points and arcs are passed on as they
  // are.
  const float s = plan.scale;
  const PlotLayoutTable t = plotLayoutTable(plan.layout, canvas.textRows() == 30);
  const View view(t, s);
  // The colours the drawing left in the mode's palette.
  const std::string ink = colour(canvas.palette()[canvas.foreground()]);
  const std::string paper = colour(canvas.palette()[0]);
  SvgWriter svg(view, canvas.textRows(), ink);

  // The window carries the same factor, so s cancels in View::length and dots keep their size at
  // any plan scale.
  const double dot = 0.01 * s;
  // One index serves both vectors, so pulledBackPoints must be at least as long as balancePoints.
  for (std::size_t k = 0; k < plan.balancePoints.size(); ++k) {
    svg.circle("balance-point", plan.balancePoints[k], dot, true);
    svg.circle("pulled-back-point", plan.pulledBackPoints[k], dot, false);
  }
  svg.line("axis", {t.rAxisLeft * s, 0}, {t.rAxisRight * s, 0});
  svg.line("axis", {0, t.xAxisBottom * s}, {0, t.xAxisTop * s});
  svg.text("axis-label", t.plusX, "+X");
  svg.text("axis-label", t.plusR, "+R");
  svg.line("axis-line", plan.axisStart, plan.axisEnd);
  if (plan.arcA) svg.arc(*plan.arcA);
  if (plan.arcB) svg.arc(*plan.arcB);

  svg.text("legend", {1, 5}, "Characteristic Angle = " + formatPlain(tau));
  svg.circle("legend", {t.legendDot.x * s, t.legendDot.y * s}, dot, true);
  svg.text("legend", t.legendDotText, " = theoretical balance point");
  svg.circle("legend", {t.legendCircle.x * s, t.legendCircle.y * s}, dot, false);
  svg.text("legend", t.legendCircleText, " = balance point affected by pull-back");

  // The background comes first so that it lies under the body. xml:space keeps the leading blank
  // of legend texts such as " = theoretical balance point", which textLength has counted.
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"640\" "
         "height=\"480\" viewBox=\"0 0 640 480\" xml:space=\"preserve\" "
         "font-family=\"monospace\">\n"
         "  <rect class=\"background\" width=\"640\" height=\"480\" fill=\"" +
         paper + "\"/>\n" + svg.body() + "</svg>\n";
}

}  // namespace tvx::cli
