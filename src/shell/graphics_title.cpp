#include <cmath>

#include "screen/screen_helpers.h"
#include "shell/maker_address.h"
#include "shell/title_pages.h"

namespace tvx {

namespace {

using platform::Framebuffer;

constexpr int kRed = 4;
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
    canvas.setPixel(static_cast<double>(p->x), static_cast<double>(p->y), kBrightWhite);
    const double u = (p->x - mid->x) / rx, v = (p->y - mid->y) / ry;
    if (u * u + v * v >= 1) return;
  }
}

}  // namespace

void GraphicsTitle(Session& session) {
  auto& graphics = session.io.graphics;
  if (!graphics.setMode(9)) return;
  Framebuffer& canvas = graphics.canvas();
  canvas.setForeground(kRed);
  canvas.setBackground(7);

  canvas.text(1, 39, "QV");
  canvas.text(2, 30, "PROTECTION & CONTROL");
  canvas.text(25, 22, kMakerAddressLine);

  const float r = 3.5f;
  const float x0 = std::cos(1.4f) * r;
  const float y0 = std::sin(1.4f) * r;
  const WorldPoint p{-x0, -y0};
  const WorldPoint xAxisTop = p + WorldPoint{0, 1.95f * r};
  const WorldPoint lineTop = p + WorldPoint{1.98f * x0, 1.98f * y0};

  // The pixel at P is set in red before each line from it, which then covers it.
  auto lineFromP = [&](WorldPoint to) {
    canvas.setPixel(p.x, p.y);
    canvas.line(p.x, p.y, to.x, to.y, kBrightWhite);
  };

  WorldPoint centre{0, 0};
  float radius = 0;
  for (float a = -1.5f; a <= 0; a += 0.05f) {
    // The viewport only clips; the window spans the whole screen.
    canvas.setViewport(80, 30, 560, 320, 1);
    canvas.setWindow(-10, -5.8f, 10, 5.8f, Framebuffer::WindowArea::Screen);
    canvas.setPixel(0, 0, kBrightWhite);
    lineFromP(p + WorldPoint{1.5f * r, 0});
    lineFromP(p + WorldPoint{-0.5f * r, 0});
    lineFromP(xAxisTop);
    const WorldPoint gap = p + WorldPoint{0, 1.95f * r + 0.1f};
    canvas.setPixel(gap.x, gap.y);
    canvas.line(gap.x, gap.y, gap.x, gap.y + 0.2f * r, kBrightWhite);
    lineFromP(p + WorldPoint{0, -0.2f * r});
    lineFromP(lineTop);

    centre = WorldPoint{a * x0, a * y0};
    canvas.setPixel(centre.x, centre.y, kBrightWhite);
    radius = 1.28f * (std::sqrt(centre.x * centre.x + centre.y * centre.y) + 3.5f);
    canvas.circle(centre.x, centre.y, radius, kBrightWhite);
    graphics.present();
    TimedPause(session, 0.02f);
  }

  carryOnToCircle(canvas, xAxisTop, WorldPoint{0, 1}, centre, radius);
  carryOnToCircle(canvas, lineTop, WorldPoint{x0, y0}, centre, radius);
  canvas.floodFill(0, 0.95f * r, kLightGrey, kBrightWhite);
  graphics.present();
  TimedPause(session, 2);

  canvas.setForeground(14);
  canvas.setBackground(1);
  canvas.text(20, 60, "R");
  canvas.text(4, 39, "X");
  canvas.text(5, 18, "TEST");
  canvas.text(5, 59, "SOFTWARE");
  graphics.present();
  TimedPause(session, 4);
}

}  // namespace tvx
