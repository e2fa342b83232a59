#pragma once
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "report/canvas.h"

namespace tvx::testing {

// A canvas that keeps the texts drawn on it, in a font where a character of
// ASCII is one unit wide and any other two (wider than the "?" a malformed
// byte becomes, as a real font's "Θ" is), so a layout's widths can be worked
// out by hand. Paths draw nothing.
class MemoryCanvas final : public report::Canvas {
 public:
  struct Text {
    double x, y;
    std::string utf8;
    int page;  // from 0
  };
  std::vector<Text> texts;
  int pagesEnded = 0;

  static double widthOf(std::string_view utf8) {
    double width = 0;
    for (char byte : report::wellFormedUtf8(utf8)) {
      const auto b = static_cast<unsigned char>(byte);
      if (b < 0x80) width += 1;
      if (b >= 0xC0) width += 2;
    }
    return width;
  }

  void colour(report::Rgb) override {}
  void font(report::Face, double) override {}
  void text(double x, double y, std::string_view utf8) override {
    texts.push_back({x, y, report::wellFormedUtf8(utf8), pagesEnded});
  }
  double textWidth(std::string_view utf8) override { return widthOf(utf8); }

  void lineWidth(double) override {}
  void lineCap(report::LineCap) override {}
  void dash(std::span<const double>) override {}
  void fillRule(report::FillRule) override {}
  void moveTo(double, double) override {}
  void lineTo(double, double) override {}
  void arc(double, double, double, double, double) override {}
  void arcNegative(double, double, double, double, double) override {}
  void rectangle(double, double, double, double) override {}
  void newSubPath() override {}
  void closePath() override {}
  void stroke() override {}
  void fill() override {}
  void fillPreserve() override {}
  void clip() override {}
  void save() override {}
  void restore() override {}
  void endPage() override { ++pagesEnded; }
};

}  // namespace tvx::testing
