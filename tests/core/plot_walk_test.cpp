#include "core/plot_walk.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace tvx {
namespace {

// Notes the parts in the order the walk hands them over.
class PartLog final : public PlotSurface {
 public:
  explicit PartLog(bool covers) : covers_(covers) {}
  bool textCoversLines() const override { return covers_; }
  void dot(PlotPart, PlanePoint, double) override { parts.push_back("dot"); }
  void ring(PlotPart, PlanePoint, double) override { parts.push_back("ring"); }
  void line(PlotPart part, PlanePoint, PlanePoint) override {
    parts.push_back(part == PlotPart::Axis ? "axis" : "line");
  }
  void arc(const PlotArc&) override { parts.push_back("arc"); }
  void text(PlotPart, TextCell, std::string_view characters) override {
    parts.emplace_back(characters);
  }
  std::vector<std::string> parts;

 private:
  bool covers_;
};

std::ptrdiff_t firstAt(const std::vector<std::string>& parts, const std::string& part) {
  return std::find(parts.begin(), parts.end(), part) - parts.begin();
}

// The X axis runs through the "+X" cell. On the screen, whose text paints
// its cells, the forward layout's axis crosses the label and the reverse
// layout's label covers the axis; a drawing whose text leaves what lies
// under it shows the same either way.
TEST(PlotWalk, TheAxesCrossTheirLabelsOnTheScreenOnlyInTheForwardLayout) {
  const struct {
    PlotLayout layout;
    bool covers;
    bool labelsFirst;
  } cases[] = {{PlotLayout::Forward, true, true},
               {PlotLayout::Reverse, true, false},
               {PlotLayout::Forward, false, false},
               {PlotLayout::Reverse, false, false}};
  for (const auto& c : cases) {
    PlotPlan plan;
    plan.scale = 50;
    plan.layout = c.layout;
    plan.balancePoints = {{10, 20}, {30, 40}};
    plan.pulledBackPoints = {{9, 19}, {29, 39}};
    PartLog log(c.covers);
    walkPlot(plan, plotLayoutTable(c.layout, true), 90, log);
    const auto plusX = firstAt(log.parts, "+X"), axis = firstAt(log.parts, "axis");
    ASSERT_LT(plusX, static_cast<std::ptrdiff_t>(log.parts.size()));
    ASSERT_LT(axis, static_cast<std::ptrdiff_t>(log.parts.size()));
    EXPECT_EQ(plusX < axis, c.labelsFirst)
        << (c.layout == PlotLayout::Forward ? "forward" : "reverse") << " covers " << c.covers;
    // Both axes and both labels come together, whichever goes first.
    using Parts = std::vector<std::string>;
    const Parts together(log.parts.begin() + std::min(plusX, axis),
                         log.parts.begin() + std::min(plusX, axis) + 4);
    const Parts expected =
        c.labelsFirst ? Parts{"+X", "+R", "axis", "axis"} : Parts{"axis", "axis", "+X", "+R"};
    EXPECT_EQ(together, expected);
  }
}

}  // namespace
}  // namespace tvx
