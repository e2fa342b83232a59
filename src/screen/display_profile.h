#pragma once

namespace tvx {

// How the display is used for the whole run.
struct DisplayProfile {
  static constexpr int kMonochrome = 7;
  static constexpr int panelBackground = 7;

  int videoMode = 3;        // 7 means monochrome
  int foreground = 14;      // normal text colour
  int background = 1;       // normal background colour
  int panelForeground = 1;  // text colour on the light-grey panels
  int graphicsMode = 0;     // 12, 11, 9, 2, or 0 for none

  bool monochrome() const { return videoMode == kMonochrome; }

  static DisplayProfile colour() { return DisplayProfile{}; }
  static DisplayProfile mono() {
    DisplayProfile p;
    p.setMonochrome();
    return p;
  }
  // The monochrome colours; keeps graphicsMode.
  void setMonochrome() {
    videoMode = kMonochrome;
    foreground = 2;
    background = 0;
    panelForeground = 0;
  }
};

}  // namespace tvx
