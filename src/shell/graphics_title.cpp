#include "screen/screen_helpers.h"
#include "shell/program_texts.h"
#include "shell/title_emblem.h"
#include "shell/title_pages.h"

namespace tvx {

void GraphicsTitle(Session& session) {
  auto& graphics = session.io.graphics;
  if (!graphics.setMode(9)) return;
  platform::Framebuffer& canvas = graphics.canvas();
  canvas.setForeground(4);
  canvas.setBackground(7);

  canvas.text(1, 39, "QV");
  canvas.text(2, 30, "PROTECTION & CONTROL");
  canvas.text(25, 22, program_texts::kMakerAddress);

  EmblemCircle last;
  for (float a = -1.5f; a <= 0; a += 0.05f) {
    last = drawEmblemFrame(canvas, a);
    graphics.present();
    TimedPause(session, 0.02f);
  }
  fillEmblemWedge(canvas, last);
  graphics.present();
  TimedPause(session, 2);

  // Yellow text; the background, and with it the screen around the
  // viewport, turns blue.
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
