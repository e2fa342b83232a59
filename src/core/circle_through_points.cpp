#include "core/circle_through_points.h"

#include <cmath>

namespace tvx {
inline namespace core {

namespace {

// Each bisector written as x = t - y * slope, which needs E1 and the other
// point to differ in x.
std::optional<PlanePoint> bisectorCrossing(PlanePoint e1, PlanePoint q, PlanePoint e2) {
  const double dq = q.x - e1.x;
  const double d2 = e2.x - e1.x;
  if (dq == 0 || d2 == 0) return std::nullopt;
  const double t1 = ((q.x - e1.x) * (q.x + e1.x) + (q.y - e1.y) * (q.y + e1.y)) / (dq * 2);
  const double t2 = ((e2.x - e1.x) * (e2.x + e1.x) + (e2.y - e1.y) * (e2.y + e1.y)) / (d2 * 2);
  const double t3 = (q.y - e1.y) / dq;
  const double t4 = (e2.y - e1.y) / d2;
  if (t4 == t3) return std::nullopt;
  const double cy = (t2 - t1) / (t4 - t3);
  return PlanePoint{t2 - cy * t4, cy};
}

// The crossing from the general circumcentre formula, which divides only by
// twice the triangle's signed area.
std::optional<PlanePoint> circumcentre(PlanePoint a, PlanePoint b, PlanePoint c) {
  const double d = 2 * (a.x * (b.y - c.y) + b.x * (c.y - a.y) + c.x * (a.y - b.y));
  if (d == 0) return std::nullopt;
  const double a2 = a.x * a.x + a.y * a.y, b2 = b.x * b.x + b.y * b.y, c2 = c.x * c.x + c.y * c.y;
  return PlanePoint{(a2 * (b.y - c.y) + b2 * (c.y - a.y) + c2 * (a.y - b.y)) / d,
                    (a2 * (c.x - b.x) + b2 * (a.x - c.x) + c2 * (b.x - a.x)) / d};
}

}  // namespace

std::optional<PlotCircle> circleThroughPoints(PlanePoint e1, PlanePoint q, PlanePoint e2) {
  auto centre = bisectorCrossing(e1, q, e2);
  // A point straight above or below E1 leaves a bisector without a slope.
  if (!centre) centre = circumcentre(e1, q, e2);
  if (!centre || !std::isfinite(centre->x) || !std::isfinite(centre->y)) return std::nullopt;
  const double radius = std::hypot(e2.x - centre->x, e2.y - centre->y);
  return PlotCircle{*centre, radius};
}

}  // namespace core
}  // namespace tvx
