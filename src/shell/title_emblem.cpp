#include "shell/title_emblem.h"

#include <cmath>

namespace tvx {

namespace {

using platform::Framebuffer;

constexpr int kBrightWhite = 15;
constexpr int kLightGrey = 7;

struct WorldPoint {
  float x;
  float y;
};

WorldPoint operator+(WorldPoint a, WorldPoint b) { return WorldPoint{a.x + b.x, a.y + b.y}; }

// The emblem's X axis and characteristic line stop a pixel or two short of
// the last circle. Each is carried on along its own direction until it meets
// the circle's pixels or has crossed its outline, so the wedge between them
// is closed and the fill stays inside it however lines and circle round.
void carryOnToCircle(Framebuffer& canvas, WorldPoint end, WorldPoint direction, WorldPoint centre,
                     float radius) {
  auto mid = canvas.toPixel(centre.x, centre.y);
  auto last = canvas.toPixel(end.x, end.y);
  if (!mid || !last) return;
  const double rx = radius * canvas.horizontalScale();
  const double ry = rx * 4.0 / 3.0 * canvas.height() / canvas.width();
  const double length = std::hypot(direction.x, direction.y);
  constexpr double kStep = 0.01;  // world units, a third of a pixel
  for (double t = kStep; t < 1.0; t += kStep) {
    auto p = canvas.toPixel(end.x + direction.x / length * t, end.y + direction.y / length * t);
    if (!p || (p->x == last->x && p->y == last->y)) continue;
    last = p;
    if (canvas.index(static_cast<int>(p->x), static_cast<int>(p->y)) == kBrightWhite) return;
    canvas.setScreenPixel(static_cast<int>(p->x), static_cast<int>(p->y), kBrightWhite);
    const double u = (p->x - mid->x) / rx, v = (p->y - mid->y) / ry;
    if (u * u + v * v >= 1) return;
  }
}

// The diagram's origin P = (-x0, -y0), in the direction 80.2 degrees from
// the window's centre.
struct Emblem {
  float r = 3.5f;
  float x0 = std::cos(1.4f) * r;
  float y0 = std::sin(1.4f) * r;
  WorldPoint p{-x0, -y0};
  WorldPoint xAxisTop = p + WorldPoint{0, 1.95f * r};
  WorldPoint lineTop = p + WorldPoint{1.98f * x0, 1.98f * y0};
};

}  // namespace

EmblemCircle drawEmblemFrame(Framebuffer& canvas, float a) {
  const Emblem e;
  // The pixel at P is set in red before each line from it, which then covers it.
  auto lineFromP = [&](WorldPoint to) {
    canvas.setPixel(e.p.x, e.p.y);
    canvas.line(e.p.x, e.p.y, to.x, to.y, kBrightWhite);
  };
  // The viewport only clips; the window spans the whole screen.
  canvas.setViewport(80, 30, 560, 320, 1);
  canvas.setWindow(-10, -5.8f, 10, 5.8f, Framebuffer::WindowArea::Screen);
  canvas.setPixel(0, 0, kBrightWhite);
  lineFromP(e.p + WorldPoint{1.5f * e.r, 0});
  lineFromP(e.p + WorldPoint{-0.5f * e.r, 0});
  lineFromP(e.xAxisTop);
  const WorldPoint gap = e.p + WorldPoint{0, 1.95f * e.r + 0.1f};
  canvas.setPixel(gap.x, gap.y);
  canvas.line(gap.x, gap.y, gap.x, gap.y + 0.2f * e.r, kBrightWhite);
  lineFromP(e.p + WorldPoint{0, -0.2f * e.r});
  lineFromP(e.lineTop);

  const WorldPoint centre{a * e.x0, a * e.y0};
  canvas.setPixel(centre.x, centre.y, kBrightWhite);
  const float radius = 1.28f * (std::sqrt(centre.x * centre.x + centre.y * centre.y) + 3.5f);
  canvas.circle(centre.x, centre.y, radius, kBrightWhite);
  return EmblemCircle{centre.x, centre.y, radius};
}

void fillEmblemWedge(Framebuffer& canvas, const EmblemCircle& last) {
  const Emblem e;
  const WorldPoint centre{last.x, last.y};
  carryOnToCircle(canvas, e.xAxisTop, WorldPoint{0, 1}, centre, last.radius);
  carryOnToCircle(canvas, e.lineTop, WorldPoint{e.x0, e.y0}, centre, last.radius);
  canvas.floodFill(0, 0.95f * e.r, kLightGrey, kBrightWhite);
}

}  // namespace tvx
