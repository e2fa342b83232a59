#pragma once
#include <optional>
#include <string>
#include <vector>

#include "core/assessment.h"
#include "core/plot_plan.h"
#include "report/canvas.h"

namespace tvx::report {

// A rectangle of the page in points, y down from the top.
struct PageBox {
  double x, y, width, height;
};

struct PagePoint {
  double x, y;
};

// The primary ohms beside the secondary ones, when the plan gives both
// ratios: primary = secondary x VT ratio / CT ratio.
struct PrimaryScale {
  double perSecondaryOhm;
  std::string ratios;  // "CT 1200/5, VT 138000/115"
};

// Where the diagram's points land on the page. The diagram is drawn in
// secondary ohms of the test loop (test voltage / test current, the plane of
// the table heading's effective test reach); the plot's geometry is in the
// table's volts. The world window of the plot's layout (2.4 S by 1.8 S, the
// screen's 4 : 3) fills the box, which must have the same proportion.
class DiagramView {
 public:
  DiagramView(const PlotPlan& plan, const UnitSettings& settings, PageBox box,
              std::optional<PrimaryScale> primary = std::nullopt);
  // The diagram's one transform: a point in secondary ohms to the page.
  PagePoint at(double r, double x) const;
  PagePoint at(PlanePoint ohms) const { return at(ohms.x, ohms.y); }
  // A point of the plot's geometry or a measured voltage, in volts.
  PagePoint atVolts(PlanePoint volts) const {
    return at(volts.x / voltsPerOhm_, volts.y / voltsPerOhm_);
  }
  double length(double ohms) const { return ohms * perOhm_; }
  double lengthOfVolts(double volts) const { return length(volts / voltsPerOhm_); }
  const PageBox& box() const { return box_; }
  const std::optional<PrimaryScale>& primary() const { return primary_; }
  // The window, in secondary ohms.
  double left() const { return left_; }
  double right() const { return right_; }
  double bottom() const { return bottom_; }
  double top() const { return top_; }

 private:
  PageBox box_;
  std::optional<PrimaryScale> primary_;
  double voltsPerOhm_;
  double left_, right_, bottom_, top_, perOhm_;
};

// A measured operate voltage on the diagram: at the row's diagram angle.
struct MeasuredMark {
  PlanePoint at;
  core::Verdict verdict;  // Pass or Fail
};
std::vector<MeasuredMark> measuredMarks(const UnitSettings& settings,
                                        const std::vector<core::RowResult>& rows);

// Where a measured mark is drawn. A point beyond the view would vanish, and
// a view widened to hold a wild value would shrink the characteristic to a
// dot: it is drawn where the line from the diagram's origin (the box's
// centre when the origin lies outside) towards it leaves the box, marked as
// beyond the scale.
struct PlacedMark {
  PagePoint at;
  core::Verdict verdict;
  bool beyondScale = false;
  // Towards the value, of length 1: where the beyond-scale arrow points.
  PagePoint outward{0, 0};
};
std::vector<PlacedMark> placedMarks(const DiagramView& view,
                                    const std::vector<MeasuredMark>& marks);
bool anyBeyondScale(const DiagramView& view, const std::vector<MeasuredMark>& marks);

// The height of the legend below the box: its marks, its scales, and the
// line on marks beyond the scale when there are any.
double legendHeight(bool beyondScale);

// The grid's spacing: 1, 2 or 5 times a power of ten, about ten lines
// across the window.
double gridStep(double windowWidth);

// A scale's label: as many decimals as its step needs.
std::string scaleLabel(double value, double step);

// The R-X diagram on white: the ohm grid with its scale, every label whole
// inside the frame, the primary ohms along the top and the right edge when
// the view has them; the tolerance band between the curves of the rows' low
// and high voltages, the axes, the characteristic (axis line and arcs), the
// balance points and the measured points, a filled circle for a pass and a
// cross for a fail, in their colours, one beyond the view at the box's edge
// with an arrow outwards; a legend below the box (legendHeight), its last
// line for the arrow when there is one. On any canvas: a PDF page, or
// an image for a screen with the box the image's size (the legend then falls
// outside it).
void drawRxDiagram(Canvas& canvas, const DiagramView& view, const PlotPlan& plan,
                   const UnitSettings& settings, const TestTable& table,
                   const std::vector<MeasuredMark>& marks);

}  // namespace tvx::report
