#include "screen/screen_helpers.h"
#include "shell/program_texts.h"
#include "shell/title_emblem.h"
#include "shell/title_pages.h"

namespace tvx {

void GraphicsTitle(ScreenContext& session) {
  auto& graphics = session.io.graphics;
  if (!graphics.setMode(9)) return;
  platform::Framebuffer& canvas = graphics.canvas();
  canvas.setForeground(4);
  canvas.setBackground(7);

  canvas.text(1, 39, "QV");
  canvas.text(2, 30, "PROTECTION & CONTROL");
  canvas.text(25, 22, program_texts::kMakerAddress);

  // Every pause runs to a deadline counted from the first frame, so the
  // time a picture takes to draw and send is part of its pause: the title
  // lasts as long on a slow terminal protocol or a large window as on a
  // quick one.
  const float start = session.io.system.secondsSinceMidnight();
  float due = 0;
  EmblemCircle last;
  for (float a = -1.5f; a <= 0; a += 0.05f) {
    last = drawEmblemFrame(canvas, a);
    graphics.present();
    due += 0.02f;
    TimedPauseFrom(session, start, due);
  }
  fillEmblemWedge(canvas, last);
  graphics.present();
  due += 2;
  TimedPauseFrom(session, start, due);

  // Yellow text; the background, and with it the screen around the
  // viewport, turns blue.
  canvas.setForeground(14);
  canvas.setBackground(1);
  canvas.text(20, 60, "R");
  canvas.text(4, 39, "X");
  canvas.text(5, 18, "TEST");
  canvas.text(5, 59, "SOFTWARE");
  graphics.present();
  due += 4;
  TimedPauseFrom(session, start, due);
}

}  // namespace tvx
