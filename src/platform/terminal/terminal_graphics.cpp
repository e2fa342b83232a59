#include "platform/terminal/terminal_graphics.h"

#include <sys/ioctl.h>
#include <unistd.h>

namespace tvx::platform {

TerminalGraphics::TerminalGraphics(TerminalConsole& console, GraphicsSupport support,
                                   std::optional<int> cap)
    : console_(console),
      support_(support),
      cap_(cap),
      presenter_(sink_, support.kitty ? PixelProtocol::Kitty : PixelProtocol::Sixel) {
  presenter_.setStatedLimit(PictureSize{support.pictureLimitWidth, support.pictureLimitHeight});
  console_.setRepaintHook([this] {
    if (pictureWanted_) present();
  });
}

bool TerminalGraphics::setMode(int mode) {
  if (!graphicsModeAccepted(mode, support_, cap_)) return false;
  // A new mode starts on an empty screen; the old picture goes first.
  presenter_.remove();
  pictureWanted_ = false;
  mode_ = mode;
  switchCanvas(mode);
  console_.suspendText(mode != 0);
  return true;
}

// In a window too small for it the picture is not sent (the console shows
// the request for a larger one instead); it comes when the window has grown.
void TerminalGraphics::present() {
  if (mode_ == 0) return;
  pictureWanted_ = true;
  if (!console_.windowLargeEnough()) return presenter_.remove();
  presenter_.show(canvas(), geometry());
}

// The window as it is now. The kernel knows the pixel size only where the
// terminal tells it; otherwise the cell size from the start-up answers
// stands, and failing that the presenter assumes one.
TerminalGeometry TerminalGraphics::geometry() const {
  TerminalGeometry g;
  g.cellWidth = support_.cellWidth;
  g.cellHeight = support_.cellHeight;
  winsize size{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
    g.columns = size.ws_col;
    g.rows = size.ws_row;
    if (plausibleCellSize(size.ws_xpixel / size.ws_col, size.ws_ypixel / size.ws_row)) {
      g.cellWidth = size.ws_xpixel / size.ws_col;
      g.cellHeight = size.ws_ypixel / size.ws_row;
    }
  }
  return g;
}

}  // namespace tvx::platform
