#pragma once
#include <optional>

namespace tvx {
inline namespace core {

struct PlanePoint {
  double x = 0;
  double y = 0;
};

struct PlotCircle {
  PlanePoint centre;
  double radius = 0;
};

// The circle through three points, from the crossing of the perpendicular
// bisectors of E1-Q and E1-E2. Carried out in double precision: with a
// replica angle of 90 degrees the axis line is vertical up to rounding and
// the bisector slopes become huge, which single precision cannot carry.
// Nothing when the points lie on one line or coincide.
std::optional<PlotCircle> circleThroughPoints(PlanePoint e1, PlanePoint q, PlanePoint e2);

}  // namespace core
}  // namespace tvx
