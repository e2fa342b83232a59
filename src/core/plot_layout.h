/*
 * Gives the fixed placement of the R-X diagram's parts, picked at compile time or run time by
 * layout and by the number of text rows. Lengths are in multiples of the plan's scale S, so one
 * table serves a diagram of whatever reach; texts are placed by character cell and do not scale.
 * walkPlot multiplies the lengths by `scale` and hands the cells on as they are.
 */
#pragma once
#include "core/plot_plan.h"

namespace tvx {
inline namespace core {

struct LayoutPoint {
  float x;
  float y;
};

struct TextCell {
  int row;
  int column;
};

// Positions of the diagram's parts in one layout and text grid. Lengths are
// multiples of S; cells are on the 80-column grid of the graphics mode.
struct PlotLayoutTable {
  // Both layouts span 2.4 S by 1.8 S, a ratio of 4:3. Moving one edge alone changes that ratio,
  // and with it the proportions of the arcs.
  float windowLeft;
  float windowRight;
  float windowBottom;
  float windowTop;
  float rAxisLeft;
  float rAxisRight;
  float xAxisBottom;
  float xAxisTop;
  TextCell plusX;
  TextCell plusR;
  // The marks are in S but their texts in cells, so the two have to be kept in step by hand. With
  // 30 rows over 1.8 S a row is 0.06 S high, and the middle of row 28 lies at 0.5 - 27.5 * 0.06 =
  // -1.15, the y of the reverse layout's dot.
  LayoutPoint legendDot;
  LayoutPoint legendCircle;
  TextCell legendDotText;
  TextCell legendCircleText;
  TextCell continuePrompt;
};

// thirtyRows: the 480-line modes 11 and 12; otherwise modes 9 and 2.
constexpr PlotLayoutTable plotLayoutTable(PlotLayout layout, bool thirtyRows) {
  if (layout == PlotLayout::Forward) {
    return PlotLayoutTable{
        .windowLeft = -1.1f,
        .windowRight = 1.3f,
        .windowBottom = -0.5f,
        .windowTop = 1.3f,
        .rAxisLeft = -0.9f,
        .rAxisRight = 0.95f,
        .xAxisBottom = -0.4f,
        .xAxisTop = 1.1f,
        .plusX = {3, 36},
        .plusR = thirtyRows ? TextCell{22, 71} : TextCell{18, 72},
        .legendDot = {0.1f, 1.275f},
        .legendCircle = {0.1f, 1.215f},
        .legendDotText = {1, 42},
        .legendCircleText = {2, 42},
        .continuePrompt = thirtyRows ? TextCell{30, 60} : TextCell{25, 60},
    };
  }
  // The legend is at the bottom here, so its rows and marks depend on the row count; the forward
  // legend is counted from the top and needs one set.
  return PlotLayoutTable{
      .windowLeft = -1.3f,
      .windowRight = 1.1f,
      .windowBottom = -1.3f,
      .windowTop = 0.5f,
      .rAxisLeft = -0.9f,
      .rAxisRight = 0.9f,
      .xAxisBottom = -1.1f,
      .xAxisTop = 0.45f,
      .plusX = {1, 44},
      .plusR = thirtyRows ? TextCell{9, 75} : TextCell{7, 75},
      .legendDot = thirtyRows ? LayoutPoint{-1.2f, -1.15f} : LayoutPoint{-1.2f, -1.19f},
      .legendCircle = thirtyRows ? LayoutPoint{-1.2f, -1.21f} : LayoutPoint{-1.2f, -1.26f},
      .legendDotText = thirtyRows ? TextCell{28, 5} : TextCell{24, 5},
      .legendCircleText = thirtyRows ? TextCell{29, 5} : TextCell{25, 5},
      .continuePrompt = thirtyRows ? TextCell{30, 60} : TextCell{25, 60},
  };
}

}  // namespace core
}  // namespace tvx
