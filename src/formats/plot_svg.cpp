/*
 * Turns a plot plan into SVG text. plotSvg picks the layout table, builds a View that maps volts
 * to drawing units, and hands an SvgSurface to walkPlot, which decides what is drawn. The
 * surface's drawing calls append elements to one string, and plotSvg wraps that string in the
 * document's header and background once the walk is over.
 */
#include "formats/plot_svg.h"

#include <cmath>
#include <cstdio>

#include "core/plot_layout.h"
#include "core/plot_walk.h"

namespace tvx::formats {

namespace {

constexpr double kWidth = 640;
constexpr double kHeight = 480;
constexpr int kCellWidth = 8;  // of the 80-column text grid
// 180 divided by pi to six digits; the arcs come in degrees, while std::cos and std::sin take
// radians.
constexpr double kDegreesPerRadian = 57.2958;

std::string number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", value);
  return text;
}

// Seven characters, such as #0a00ff, and the closing zero fill the buffer exactly.
std::string colour(SvgColour rgb) {
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", rgb.r, rgb.g, rgb.b);
  return text;
}

// Enough for text between tags. Quotes pass unchanged, so the result must not be put inside an
// attribute value.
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
  View(const PlotLayoutTable& t, float s)
      : left_(t.windowLeft * s),
        right_(t.windowRight * s),
        bottom_(t.windowBottom * s),
        top_(t.windowTop * s) {}
  // A window from -10 to 10 volts puts 0 at (0 + 10) / 20 * 640 = 320.00.
  std::string x(double wx) const { return number((wx - left_) / (right_ - left_) * kWidth); }
  // Measured down from the top edge, which flips the axis: the window's top gives 0 and its bottom
  // 480.
  std::string y(double wy) const { return number((top_ - wy) / (top_ - bottom_) * kHeight); }
  // Lengths use the horizontal scale alone, so a radius agrees with the y positions only while the
  // window has the drawing's 4 : 3 proportion.
  std::string length(double w) const { return number(w / (right_ - left_) * kWidth); }

 private:
  double left_, right_, bottom_, top_;
};

const char* classOf(PlotPart part) {
  switch (part) {
    case PlotPart::BalancePoint:
      return "balance-point";
    case PlotPart::PulledBackPoint:
      return "pulled-back-point";
    case PlotPart::Axis:
      return "axis";
    case PlotPart::AxisLabel:
      return "axis-label";
    case PlotPart::AxisLine:
      return "axis-line";
    case PlotPart::Legend:
      break;
  }
  return "legend";
}

// Writes one SVG element for each call of the plot walk, in call order, so later elements lie over
// earlier ones.
class SvgSurface final : public PlotSurface {
 public:
  // textRows must not be 0. With 30 rows a cell is 480 / 30 = 16 units high.
  SvgSurface(const View& view, int textRows, std::string ink)
      : view_(view), cellHeight_(kHeight / textRows), ink_(std::move(ink)) {}

  // Glyphs alone, on whatever lies under them.
  bool textCoversLines() const override { return false; }
  void dot(PlotPart part, PlanePoint at, double radius) override {
    circle(classOf(part), at, radius, true);
  }
  void ring(PlotPart part, PlanePoint at, double radius) override {
    circle(classOf(part), at, radius, false);
  }

  void line(PlotPart part, PlanePoint from, PlanePoint to) override {
    out_ += "  <line class=\"" + std::string(classOf(part)) + "\" x1=\"" + view_.x(from.x) +
            "\" y1=\"" + view_.y(from.y) + "\" x2=\"" + view_.x(to.x) + "\" y2=\"" + view_.y(to.y) +
            "\" stroke=\"" + ink_ + "\"/>\n";
  }

  // Counterclockwise on the screen from the start angle to the end angle.
  void arc(const PlotArc& arc) override {
    const PlanePoint c = arc.circle.centre;
    const double r = arc.circle.radius;
    auto at = [&](double degrees) {
      const double radians = degrees / kDegreesPerRadian;
      return PlanePoint{c.x + r * std::cos(radians), c.y + r * std::sin(radians)};
    };
    double span = arc.endDegrees - arc.startDegrees;
    // An arc may pass through 0 degrees: from 300 to 60 the difference is -240, which becomes 120
    // and so selects the short arc below. Without the added turn the large-arc flag could not be
    // trusted for such arcs.
    if (span <= 0) span += 360;
    const PlanePoint from = at(arc.startDegrees);
    const PlanePoint to = at(arc.endDegrees);
    // With y pointing down, counterclockwise on the screen is sweep 0.
    out_ += "  <path class=\"arc\" d=\"M " + view_.x(from.x) + " " + view_.y(from.y) + " A " +
            view_.length(r) + " " + view_.length(r) + " 0 " + (span > 180 ? "1" : "0") + " 0 " +
            view_.x(to.x) + " " + view_.y(to.y) + "\" fill=\"none\" stroke=\"" + ink_ + "\"/>\n";
  }

  // Text in the character cells of the mode's grid, from row and column 1.
  void text(PlotPart part, TextCell cell, std::string_view characters) override {
    const double fontSize = cellHeight_ * 0.85;
    // SVG places text by its baseline, here 0.8 of the way down the cell: with cells of 16 units,
    // row 1 has its baseline at 12.80 and row 2 at 28.80.
    const double baseline = (cell.row - 1) * cellHeight_ + cellHeight_ * 0.8;
    out_ += "  <text class=\"" + std::string(classOf(part)) + "\" x=\"" +
            number((cell.column - 1) * kCellWidth) + "\" y=\"" + number(baseline) +
            "\" font-size=\"" + number(fontSize) + "\" textLength=\"" +
            number(static_cast<double>(characters.size()) * kCellWidth) +
            "\" lengthAdjust=\"spacingAndGlyphs\" fill=\"" + ink_ + "\">" + escaped(characters) +
            "</text>\n";
  }

  std::string& body() { return out_; }

 private:
  void circle(const char* cls, PlanePoint at, double radius, bool filled) {
    out_ += "  <circle class=\"" + std::string(cls) + "\" cx=\"" + view_.x(at.x) + "\" cy=\"" +
            view_.y(at.y) + "\" r=\"" + view_.length(radius) + "\" " +
            (filled ? "fill=\"" + ink_ + "\"" : "fill=\"none\" stroke=\"" + ink_ + "\"") + "/>\n";
  }

  // Only a reference, so the View must outlive the surface; plotSvg declares it first.
  const View& view_;
  double cellHeight_;
  std::string ink_;
  std::string out_;
};

}  // namespace

std::string plotSvg(const PlotPlan& plan, int textRows, float tau, SvgColour ink, SvgColour paper) {
  // Exactly 30 text rows select one variant of the table, and every other count the other.
  const PlotLayoutTable t = plotLayoutTable(plan.layout, textRows == 30);
  const View view(t, plan.scale);
  SvgSurface svg(view, textRows, colour(ink));
  // Fills the surface's body, so it must run before the document is put together below.
  walkPlot(plan, t, tau, svg);
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"640\" "
         "height=\"480\" viewBox=\"0 0 640 480\" xml:space=\"preserve\" "
         "font-family=\"monospace\">\n"
         "  <rect class=\"background\" width=\"640\" height=\"480\" fill=\"" +
         colour(paper) + "\"/>\n" + svg.body() + "</svg>\n";
}

}  // namespace tvx::formats
