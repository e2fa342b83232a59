#pragma once
#include <optional>

#include "platform/graphics.h"
#include "platform/picture/graphics_presenter.h"
#include "platform/terminal/terminal_console.h"

namespace tvx::platform {

// The graphics screen on a terminal that shows pixels (sixel or kitty).
// Which modes it accepts follows the terminal's answers and the
// TVXTEST_GRAPHICS cap (see graphicsModeAccepted). While a graphics mode is
// set the console leaves the terminal to the picture: present() shows the
// canvas scaled 4 : 3 to the window, as kitty graphics where the terminal
// has them and as sixel otherwise, again after every change of the window's
// size; going back to text mode takes the picture away.
//
// REQUIRES: `console` outlives this object.
class TerminalGraphics : public Graphics {
 public:
  TerminalGraphics(TerminalConsole& console, GraphicsSupport support, std::optional<int> cap);

  bool setMode(int mode) override;
  int mode() const override { return mode_; }
  void present() override;

  const GraphicsSupport& support() const { return support_; }
  // Where pictures go: raw bytes to the terminal and the picture's cell.
  TerminalConsole& console() { return console_; }

 private:
  // Pictures go to the terminal after whatever the text screen has sent.
  class ConsoleSink : public ByteSink {
   public:
    explicit ConsoleSink(TerminalConsole& console) : console_(console) {}
    void write(std::string_view bytes) override { console_.writeRaw(bytes); }

   private:
    TerminalConsole& console_;
  };

  TerminalGeometry geometry() const;

  TerminalConsole& console_;
  GraphicsSupport support_;
  std::optional<int> cap_;
  int mode_ = 0;
  // Whether the canvas has been presented in this mode (shown, or held
  // back until the window is large enough).
  bool pictureWanted_ = false;
  ConsoleSink sink_{console_};
  GraphicsPresenter presenter_;
};

}  // namespace tvx::platform
