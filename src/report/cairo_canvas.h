#pragma once
#include <span>
#include <string_view>

#include "report/cairo_library.h"
#include "report/canvas.h"

namespace tvx::report {

// The canvas on any cairo surface (a PDF page, or an image for a screen),
// its texts in the DejaVu fonts.
class CairoCanvas : public Canvas {
 public:
  // REQUIRES: `cairo` and `context` outlive the canvas.
  CairoCanvas(const CairoLibrary& cairo, cairo_t* context) : cairo_(cairo), cr_(context) {}

  void colour(Rgb c) override;
  void font(Face face, double size) override;
  void text(double x, double y, std::string_view utf8) override;
  double textWidth(std::string_view utf8) override;

  void lineWidth(double width) override;
  void lineCap(LineCap cap) override;
  void dash(std::span<const double> lengths) override;
  void fillRule(FillRule rule) override;
  void moveTo(double x, double y) override;
  void lineTo(double x, double y) override;
  void arc(double x, double y, double radius, double from, double to) override;
  void arcNegative(double x, double y, double radius, double from, double to) override;
  void rectangle(double x, double y, double width, double height) override;
  void newSubPath() override;
  void closePath() override;
  void stroke() override;
  void fill() override;
  void fillPreserve() override;
  void clip() override;
  void save() override;
  void restore() override;
  void endPage() override;

 protected:
  const CairoLibrary& cairo_;
  cairo_t* cr_;
};

}  // namespace tvx::report
