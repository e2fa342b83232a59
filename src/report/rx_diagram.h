#pragma once
#include <vector>

#include "plan/assessment.h"
#include "plot/plot_plan.h"
#include "report/cairo_canvas.h"

namespace tvx::report {

// A rectangle of the page in points, y down from the top.
struct PageBox {
  double x, y, width, height;
};

struct PagePoint {
  double x, y;
};

// Where the diagram's volts land on the page: the world window of the
// plot's layout (2.4 S by 1.8 S, the screen's 4 : 3) fills the box, which
// must have the same proportion.
class DiagramView {
 public:
  DiagramView(const PlotPlan& plan, PageBox box);
  PagePoint at(PlanePoint volts) const;
  double length(double volts) const { return volts * perVolt_; }
  const PageBox& box() const { return box_; }
  double left() const { return left_; }
  double right() const { return right_; }
  double bottom() const { return bottom_; }
  double top() const { return top_; }

 private:
  PageBox box_;
  double left_, right_, bottom_, top_, perVolt_;
};

// A measured operate voltage on the diagram: at the row's diagram angle.
struct MeasuredMark {
  PlanePoint at;
  plan::Verdict verdict;  // Pass or Fail
};
std::vector<MeasuredMark> measuredMarks(const UnitSettings& settings,
                                        const std::vector<plan::RowResult>& rows);

// Where a measured mark is drawn. A point beyond the view would vanish, and
// a view widened to hold a wild value would shrink the characteristic to a
// dot: it is drawn where the line from the diagram's origin (the box's
// centre when the origin lies outside) towards it leaves the box, marked as
// beyond the scale.
struct PlacedMark {
  PagePoint at;
  plan::Verdict verdict;
  bool beyondScale = false;
  // Towards the value, of length 1: where the beyond-scale arrow points.
  PagePoint outward{0, 0};
};
std::vector<PlacedMark> placedMarks(const DiagramView& view,
                                    const std::vector<MeasuredMark>& marks);
bool anyBeyondScale(const DiagramView& view, const std::vector<MeasuredMark>& marks);

// The grid's spacing in volts: 1, 2 or 5 times a power of ten, about ten
// lines across the window.
double gridStep(double windowWidthVolts);

// The R-X diagram on white: the volt grid with its scale, the tolerance
// band between the curves of the rows' low and high voltages, the axes, the
// characteristic (axis line and arcs), the balance points and the measured
// points, a filled circle for a pass and a cross for a fail, in their
// colours, one beyond the view at the box's edge with an arrow outwards; a
// legend below the box, with a second line for the arrow when there is one.
// On any cairo surface: a PDF page, or an image for a screen with the box the
// image's size (the legend then falls outside it).
void drawRxDiagram(CairoCanvas& canvas, const DiagramView& view, const PlotPlan& plan,
                   const UnitSettings& settings, const TestTable& table,
                   const std::vector<MeasuredMark>& marks);

}  // namespace tvx::report
