/*
 * Draws a unit's characteristic, tolerance band and measured values in the R-X plane, with grid,
 * scales and legend. DiagramView takes its window from the plot's layout and turns ohms or volts
 * into page points, with one scale for both axes. measuredMarks() picks the readings that have a
 * verdict to show, and placedMarks() puts each at its point or, when that is outside the box, on
 * the edge. drawRxDiagram() paints from back to front inside a clip and adds the frame and the
 * legend after lifting it. Page y grows downward, so heights and angles are turned over on the
 * way.
 */
#include "report/rx_diagram.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/derived_settings.h"
#include "core/plot_layout.h"
#include "core/plot_plan.h"

namespace tvx::report {

namespace {

constexpr double kDotRadius = 1.3;
constexpr double kPassRadius = 3.2;
constexpr double kFailArm = 3.6;
constexpr double kLegendLine = 10;

void moveTo(Canvas& canvas, PagePoint p) { canvas.moveTo(p.x, p.y); }
void lineTo(Canvas& canvas, PagePoint p) { canvas.lineTo(p.x, p.y); }

constexpr double kLabelSize = 5.5;
// A label's height above its baseline, and its distance from the frame.
constexpr double kLabelAscent = 5.5;
constexpr double kLabelPad = 2;
constexpr double kTick = 3;

// The multiples of `step` from `low` to `high`.
std::vector<double> steps(double low, double high, double step) {
  std::vector<double> out;
  // Multiplies a whole number by the step instead of adding steps up, so rounding errors do not
  // gather. The small allowances keep a limit that is a multiple of the step but for rounding: -1
  // to 1 by 0.5 gives -1, -0.5, 0, 0.5 and 1.
  for (double k = std::ceil(low / step - 1e-9); k * step <= high + step * 1e-9; ++k)
    out.push_back(k * step);
  return out;
}

// A label is drawn only where it lies whole inside the frame, clear of the
// corners where the other scale's labels are.
bool wholeInside(const PageBox& b, double x, double width, double baseline) {
  return x >= b.x + kLabelPad && x + width <= b.x + b.width - kLabelPad &&
         baseline - kLabelAscent >= b.y + kLabelPad && baseline <= b.y + b.height - kLabelPad;
}

void drawGrid(Canvas& canvas, const DiagramView& v) {
  // The step comes from the window's width and serves both directions, which makes the grid's
  // cells square.
  const double step = gridStep(v.right() - v.left());
  const PageBox& b = v.box();
  const std::vector<double> across = steps(v.left(), v.right(), step);
  const std::vector<double> up = steps(v.bottom(), v.top(), step);
  canvas.colour(kGrid);
  canvas.lineWidth(0.4);
  for (double x : across) {
    moveTo(canvas, v.at(x, v.bottom()));
    lineTo(canvas, v.at(x, v.top()));
  }
  for (double y : up) {
    moveTo(canvas, v.at(v.left(), y));
    lineTo(canvas, v.at(v.right(), y));
  }
  canvas.stroke();
  canvas.colour(kQuiet);
  canvas.font(Face::Sans, kLabelSize);
  // Secondary ohms along the bottom and the left edge; the bottom row keeps
  // the left corner free for the left column.
  const double bottomBaseline = b.y + b.height - kLabelPad;
  for (double x : across) {
    const std::string label = scaleLabel(x, step);
    const double px = v.at(x, 0).x + 1;
    if (px > b.x + 12 && wholeInside(b, px, canvas.textWidth(label), bottomBaseline))
      canvas.text(px, bottomBaseline, label);
  }
  for (double y : up) {
    const std::string label = scaleLabel(y, step);
    const double baseline = v.at(0, y).y - 1;
    // A smaller baseline is higher on the page: the label has to end above the bottom row's
    // labels, with 2 points between them.
    if (baseline < bottomBaseline - kLabelAscent - 2 &&
        wholeInside(b, b.x + kLabelPad, canvas.textWidth(label), baseline))
      canvas.text(b.x + kLabelPad, baseline, label);
  }
  if (!v.primary()) return;
  // Primary ohms along the top and the right edge, at round steps of their
  // own, each with a tick.
  const double factor = v.primary()->perSecondaryOhm;
  // The window is taken to primary ohms before the step is chosen, so the labels are round in
  // primary ohms; dividing by the factor brings each back to where the view has it. With a factor
  // of 5, a window 20 secondary ohms wide is 100 primary ohms: the step is 10, a tick every 2
  // secondary ohms.
  const double primaryStep = gridStep((v.right() - v.left()) * factor);
  const double topBaseline = b.y + kTick + kLabelPad + kLabelAscent;
  canvas.lineWidth(0.6);
  for (double x : steps(v.left() * factor, v.right() * factor, primaryStep)) {
    const std::string label = scaleLabel(x, primaryStep);
    const double px = v.at(x / factor, 0).x;
    // The tick is drawn even where its label finds no room.
    canvas.line(px, b.y, px, b.y + kTick, 0.6);
    const double width = canvas.textWidth(label);
    // Leaves the last 20 points of the top row to the labels of the right edge.
    if (px + 1 + width < b.x + b.width - 20 && wholeInside(b, px + 1, width, topBaseline))
      canvas.text(px + 1, topBaseline, label);
  }
  const double right = b.x + b.width;
  for (double y : steps(v.bottom() * factor, v.top() * factor, primaryStep)) {
    const std::string label = scaleLabel(y, primaryStep);
    const double py = v.at(0, y / factor).y;
    canvas.line(right - kTick, py, right, py, 0.6);
    const double width = canvas.textWidth(label);
    const double baseline = py - 1;
    // Keeps the right column clear below the labels of the top row.
    if (baseline > topBaseline + kLabelAscent + 2 &&
        wholeInside(b, right - kTick - 1 - width, width, baseline))
      canvas.text(right - kTick - 1 - width, baseline, label);
  }
}

void drawBand(Canvas& canvas, const DiagramView& v, const UnitSettings& s, const TestTable& table) {
  auto curve = [&](bool high, bool forward) {
    const int n = table.rowCount();
    for (int i = 0; i < n; ++i) {
      const TestRow& row = table.rows[forward ? i : n - 1 - i];
      const PagePoint p =
          v.atVolts(diagramPoint(high ? row.highVolts : row.lowVolts, diagramAngle(s, row)));
      i == 0 ? moveTo(canvas, p) : lineTo(canvas, p);
    }
  };
  // The offset characteristic goes all the way round: a ring between two
  // closed curves. The others span less than a turn: one outline, out along
  // the high curve and back along the low one.
  if (s.unitKind == MeasuringUnit::M4) {
    curve(true, true);
    canvas.closePath();
    curve(false, true);
    canvas.closePath();
    // A point between the curves is enclosed once and filled; one inside both is enclosed twice
    // and left open. Both curves run the same way round, so the winding rule would fill the middle
    // as well.
    canvas.fillRule(FillRule::EvenOdd);
  } else {
    curve(true, true);
    const int n = table.rowCount();
    // Goes on with lineTo from the end of the high curve, so that both curves form one outline; a
    // moveTo would start a second one.
    for (int i = n - 1; i >= 0; --i)
      lineTo(canvas,
             v.atVolts(diagramPoint(table.rows[i].lowVolts, diagramAngle(s, table.rows[i]))));
    canvas.closePath();
    canvas.fillRule(FillRule::Winding);
  }
  canvas.colour(kBand);
  canvas.fill();
  canvas.colour(kBandEdge);
  canvas.lineWidth(0.5);
  // The edges are drawn as lines of their own, since stroking the filled outline would also draw
  // its ends across the band. Only the curves of M4 go all the way round and are closed.
  for (bool high : {false, true}) {
    curve(high, true);
    if (s.unitKind == MeasuringUnit::M4) canvas.closePath();
    canvas.stroke();
  }
}

void drawCharacteristic(Canvas& canvas, const DiagramView& v, const PlotPlan& plan) {
  const PlotLayoutTable t = plotLayoutTable(plan.layout, true);
  const float s = plan.scale;
  canvas.colour(kBlack);
  canvas.lineWidth(0.7);
  // The layout's numbers times the plan's scale are volts, which atVolts() expects.
  moveTo(canvas, v.atVolts({t.rAxisLeft * s, 0}));
  lineTo(canvas, v.atVolts({t.rAxisRight * s, 0}));
  moveTo(canvas, v.atVolts({0, t.xAxisBottom * s}));
  lineTo(canvas, v.atVolts({0, t.xAxisTop * s}));
  canvas.stroke();
  canvas.font(Face::SansBold, 7);
  // At the axes' ends, moved in where the end lies too near the frame.
  const PageBox& b = v.box();
  const double axisAscent = 5.5;
  const PagePoint r = v.atVolts({t.rAxisRight * s, 0});
  // The label starts 2 points right of the axis end, or further left if it would otherwise come
  // nearer than 2 points to the frame.
  canvas.text(std::min(r.x + 2, b.x + b.width - kLabelPad - canvas.textWidth("+R")), r.y + 3, "+R");
  const PagePoint x = v.atVolts({0, t.xAxisTop * s});
  canvas.text(x.x - 5, std::max(x.y - 3, b.y + kLabelPad + axisAscent), "+X");

  canvas.lineWidth(0.9);
  moveTo(canvas, v.atVolts(plan.axisStart));
  lineTo(canvas, v.atVolts(plan.axisEnd));
  canvas.stroke();
  for (const std::optional<PlotArc>& arc : {plan.arcA, plan.arcB}) {
    if (!arc) continue;
    const PagePoint centre = v.atVolts(arc->circle.centre);
    // Counterclockwise in the diagram is clockwise on the page (y down).
    canvas.newSubPath();
    // Negating the angles turns the arc over with the y axis: 0 to 90 degrees becomes 0 to -π/2,
    // which runs upward on the page.
    canvas.arcNegative(centre.x, centre.y, v.lengthOfVolts(arc->circle.radius),
                       -arc->startDegrees / kDegreesPerRadian,
                       -arc->endDegrees / kDegreesPerRadian);
    canvas.stroke();
  }
  for (const PlanePoint& b : plan.balancePoints) {
    const PagePoint p = v.atVolts(b);
    // Without a new sub-path, a line would join each dot to the one before it. The single fill
    // after the loop paints them all.
    canvas.newSubPath();
    canvas.arc(p.x, p.y, kDotRadius, 0, 2 * M_PI);
  }
  canvas.fill();
}

// Every verdict other than Pass gets the cross; measuredMarks() lets only Pass and Fail through.
void drawMark(Canvas& canvas, PagePoint p, core::Verdict verdict) {
  if (verdict == core::Verdict::Pass) {
    canvas.colour(kPass);
    canvas.newSubPath();
    canvas.arc(p.x, p.y, kPassRadius, 0, 2 * M_PI);
    canvas.fill();
  } else {
    canvas.colour(kFail);
    canvas.lineCap(LineCap::Square);
    canvas.line(p.x - kFailArm, p.y - kFailArm, p.x + kFailArm, p.y + kFailArm, 1.8);
    canvas.line(p.x - kFailArm, p.y + kFailArm, p.x + kFailArm, p.y - kFailArm, 1.8);
    // Set back, because the square cap would lengthen the lines drawn afterwards, such as an
    // arrow's shaft.
    canvas.lineCap(LineCap::Butt);
  }
}

// The arrow of a mark beyond the scale: inside the box, its tip on the edge,
// the verdict's mark at its tail.
constexpr double kArrowLength = 9;
constexpr double kArrowHead = 3.2;

// `outward` must have length 1, as the arrow's size is measured along it. For an edge point (100,
// 50) and outward (1, 0), the mark sits at (91, 50) and the head's base at x = 94.88, its corners
// 3.2 points above and below.
void drawBeyondScaleMark(Canvas& canvas, PagePoint edge, PagePoint outward, core::Verdict verdict) {
  const PagePoint tail{edge.x - kArrowLength * outward.x, edge.y - kArrowLength * outward.y};
  drawMark(canvas, tail, verdict);
  canvas.colour(verdict == core::Verdict::Pass ? kPass : kFail);
  canvas.line(tail.x, tail.y, edge.x, edge.y, 1.2);
  const PagePoint across{-outward.y, outward.x};
  const PagePoint base{edge.x - kArrowHead * 1.6 * outward.x,
                       edge.y - kArrowHead * 1.6 * outward.y};
  moveTo(canvas, edge);
  lineTo(canvas, {base.x + kArrowHead * across.x, base.y + kArrowHead * across.y});
  lineTo(canvas, {base.x - kArrowHead * across.x, base.y - kArrowHead * across.y});
  canvas.closePath();
  canvas.fill();
}

void drawLegend(Canvas& canvas, const DiagramView& v, bool beyondScale) {
  const PageBox& b = v.box();
  const double y = b.y + b.height + 11;
  double x = b.x;
  canvas.font(Face::Sans, 7);
  // Each label moves x past its own width and a gap of 12, so the symbols follow one another
  // whatever the widths of the texts.
  auto label = [&](const char* text) {
    canvas.colour(kBlack);
    canvas.text(x, y, text);
    x += canvas.textWidth(text) + 12;
  };
  canvas.colour(kBlack);
  canvas.arc(x + 2, y - 2.5, kDotRadius, 0, 2 * M_PI);
  canvas.fill();
  x += 7;
  label("balance point");
  canvas.colour(kBand);
  canvas.rectangle(x, y - 6, 12, 6);
  canvas.fill();
  x += 15;
  label("tolerance band (low to high)");
  drawMark(canvas, {x + 3, y - 2.5}, core::Verdict::Pass);
  x += 9;
  label("pass");
  drawMark(canvas, {x + 3, y - 2.5}, core::Verdict::Fail);
  x += 9;
  label("fail");
  canvas.colour(kBlack);
  // Worked out as in drawGrid(), so the caption names the step the grid really has.
  const double step = gridStep(v.right() - v.left());
  double below = y + kLegendLine;
  std::string scale = "grid: " + scaleLabel(step, step) +
                      " Ω secondary (test voltage ÷ test current), scale bottom and left";
  if (v.primary()) scale += "; primary Ω top and right, at " + v.primary()->ratios;
  canvas.text(b.x, below, scale);
  // The third line is there only when an arrow was drawn; legendHeight() counts it under the same
  // condition.
  if (beyondScale) {
    x = b.x;
    below += kLegendLine;
    drawBeyondScaleMark(canvas, {x + 14, below - 2.5}, {1, 0}, core::Verdict::Fail);
    canvas.colour(kBlack);
    canvas.text(x + 20, below,
                "beyond the scale: drawn at the edge, the arrow pointing towards its value");
  }
}

}  // namespace

DiagramView::DiagramView(const PlotPlan& plan, const UnitSettings& settings, PageBox box,
                         std::optional<PrimaryScale> primary)
    : box_(box), primary_(std::move(primary)), voltsPerOhm_(voltsPerOhm(settings)) {
  const PlotLayoutTable t = plotLayoutTable(plan.layout, true);
  // Takes the layout's numbers to volts and on to ohms in one factor.
  const double ohmScale = plan.scale / voltsPerOhm_;
  left_ = t.windowLeft * ohmScale;
  right_ = t.windowRight * ohmScale;
  bottom_ = t.windowBottom * ohmScale;
  top_ = t.windowTop * ohmScale;
  // One scale, from the width, serves both axes, so circles stay circles: 40 ohms across 400
  // points make 10 points an ohm. The box's height has to match the window's proportions for top_
  // and bottom_ to lie on its edges.
  perOhm_ = box.width / (right_ - left_);
}

PagePoint DiagramView::at(double r, double x) const {
  // top_ lies on the box's upper edge, so a greater reactance gives a smaller page y.
  return {box_.x + (r - left_) * perOhm_, box_.y + (top_ - x) * perOhm_};
}

// Two text lines and the space around them take 28 points; the arrow's line makes it 38.
double legendHeight(bool beyondScale) { return (2 + beyondScale) * kLegendLine + 8; }

std::vector<MeasuredMark> measuredMarks(const UnitSettings& settings,
                                        const std::vector<core::RowResult>& rows) {
  std::vector<MeasuredMark> out;
  for (const core::RowResult& r : rows) {
    // Rows with another verdict have nothing to show as passed or failed and get no mark, nor does
    // a row without a measured voltage.
    if (r.verdict != core::Verdict::Pass && r.verdict != core::Verdict::Fail) continue;
    if (!r.measured.volts) continue;
    out.push_back(
        {diagramPoint(static_cast<float>(*r.measured.volts), diagramAngle(settings, r.sheet.row)),
         r.verdict});
  }
  return out;
}

std::vector<PlacedMark> placedMarks(const DiagramView& view,
                                    const std::vector<MeasuredMark>& marks) {
  const PageBox& b = view.box();
  const double right = b.x + b.width;
  const double bottom = b.y + b.height;
  auto inside = [&](PagePoint p) {
    return p.x >= b.x && p.x <= right && p.y >= b.y && p.y <= bottom;
  };
  PagePoint from = view.atVolts({0, 0});
  // From the origin, the line to the edge keeps the reading's angle. Where the window leaves the
  // origin out, the box's centre takes its place, because the steps below need a start inside the
  // box.
  if (!inside(from)) from = {b.x + b.width / 2, b.y + b.height / 2};
  std::vector<PlacedMark> out;
  for (const MeasuredMark& m : marks) {
    const PagePoint p = view.atVolts(m.at);
    if (inside(p)) {
      out.push_back({p, m.verdict});
      continue;
    }
    const double dx = p.x - from.x;
    const double dy = p.y - from.y;
    // The share of the way to the point at which the line leaves the box.
    double share = 1;
    // Each edge the line heads for limits the share, and the smallest belongs to the edge met
    // first. From (100, 100) towards (300, 150), with the right and bottom edges at 200, the right
    // edge gives 0.5 and the bottom 2, so the mark goes to (200, 125). A difference of zero is
    // passed over and never divided by.
    if (dx > 0) share = std::min(share, (right - from.x) / dx);
    if (dx < 0) share = std::min(share, (b.x - from.x) / dx);
    if (dy > 0) share = std::min(share, (bottom - from.y) / dy);
    if (dy < 0) share = std::min(share, (b.y - from.y) / dy);
    // Not zero: the start lies inside the box and the point outside it.
    const double length = std::hypot(dx, dy);
    out.push_back(
        {{from.x + share * dx, from.y + share * dy}, m.verdict, true, {dx / length, dy / length}});
  }
  return out;
}

// Uses the same placement as the drawing, so the height reserved for the legend can agree with the
// legend drawn.
bool anyBeyondScale(const DiagramView& view, const std::vector<MeasuredMark>& marks) {
  for (const PlacedMark& m : placedMarks(view, marks))
    if (m.beyondScale) return true;
  return false;
}

std::string scaleLabel(double value, double step) {
  char text[32];
  // The decimals follow the step, not the value, so the labels of one scale look alike: a step of
  // 0.5 gives 1.0 and 1.5. A value within a thousandth of a step counts as zero, which keeps a
  // rounding remainder from being written as -0.0.
  std::snprintf(text, sizeof text, "%.*f",
                step >= 1     ? 0
                : step >= 0.1 ? 1
                              : 2,
                std::abs(value) < step / 1000 ? 0.0 : value);
  return text;
}

double gridStep(double windowWidth) {
  // Picks the first of 1, 2, 5 or 10 times a power of ten that cuts the window into at most ten
  // steps. A width of 35 asks for 3.5 and gets 5; a width of 80 asks for 8 and gets 10. The width
  // must be above zero for the logarithm.
  const double raw = windowWidth / 10;
  const double power = std::pow(10.0, std::floor(std::log10(raw)));
  for (double factor : {1.0, 2.0, 5.0}) {
    if (factor * power >= raw) return factor * power;
  }
  return 10 * power;
}

void drawRxDiagram(Canvas& canvas, const DiagramView& view, const PlotPlan& plan,
                   const UnitSettings& settings, const TestTable& table,
                   const std::vector<MeasuredMark>& marks) {
  const PageBox& b = view.box();
  canvas.save();
  canvas.rectangle(b.x, b.y, b.width, b.height);
  canvas.colour({1, 1, 1});
  // Keeps the rectangle as the current path, which clip() then takes as its area.
  canvas.fillPreserve();
  canvas.clip();
  // Later layers cover earlier ones: the band hides the grid, and the marks lie over the
  // characteristic.
  drawGrid(canvas, view);
  drawBand(canvas, view, settings, table);
  drawCharacteristic(canvas, view, plan);
  const std::vector<PlacedMark> placed = placedMarks(view, marks);
  bool beyondScale = false;
  for (const PlacedMark& m : placed) {
    if (m.beyondScale) {
      drawBeyondScaleMark(canvas, m.at, m.outward, m.verdict);
      beyondScale = true;
    } else {
      drawMark(canvas, m.at, m.verdict);
    }
  }
  // Lifts the clip before the frame and the legend: half of the frame's line lies outside the box,
  // and the legend stands below it.
  canvas.restore();
  canvas.colour(kBlack);
  canvas.lineWidth(0.6);
  canvas.rectangle(b.x, b.y, b.width, b.height);
  canvas.stroke();
  drawLegend(canvas, view, beyondScale);
}

}  // namespace tvx::report
