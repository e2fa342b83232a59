#pragma once
#include "platform/framebuffer.h"

namespace tvx {

// The emblem of the graphics title: an R-X diagram whose mho circle grows
// out of the characteristic line. Drawn on a mode-9 canvas whose foreground
// is the red of the title.

struct EmblemCircle {
  float x = 0;
  float y = 0;
  float radius = 0;
};

// One frame of the animation for the frame parameter a (-1.5 up to 0):
// the blue viewport, the axes and characteristic line, and the circle about
// a point a of the way along the line. Returns that circle.
EmblemCircle drawEmblemFrame(platform::Framebuffer& canvas, float a);

// Fills the wedge between the X axis and the characteristic line inside
// the last frame's circle with light grey.
void fillEmblemWedge(platform::Framebuffer& canvas, const EmblemCircle& lastCircle);

}  // namespace tvx
