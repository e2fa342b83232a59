/*
 * Holds the fixed positions of the R-X diagram for its two layouts and text grids, so that whoever
 * draws the diagram and whoever adds marks to it share one window. Lengths come back unscaled and
 * the caller multiplies them by the plan's scale.
 */
#pragma once
#include "plot/plot_plan.h"

namespace tvx {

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
  // plotLayoutTable fills these by position, so a reordered float would still compile and move the
  // diagram.
  float windowLeft, windowRight, windowBottom, windowTop;
  float rAxisLeft, rAxisRight;
  float xAxisBottom, xAxisTop;
  TextCell plusX, plusR;
  LayoutPoint legendDot, legendCircle;
  TextCell legendDotText, legendCircleText;
  TextCell continuePrompt;
};

// thirtyRows: the 480-line modes 11 and 12; otherwise modes 9 and 2.
constexpr PlotLayoutTable plotLayoutTable(PlotLayout layout, bool thirtyRows) {
  // Both windows are 2.4 S wide and 1.8 S high, a 4:3 shape; only the origin moves between them.
  if (layout == PlotLayout::Forward)
    return PlotLayoutTable{-1.1f,
                           1.3f,
                           -0.5f,
                           1.3f,
                           -0.9f,
                           0.95f,
                           -0.4f,
                           1.1f,
                           {3, 36},
                           thirtyRows ? TextCell{22, 71} : TextCell{18, 72},
                           {0.1f, 1.275f},
                           {0.1f, 1.215f},
                           {1, 42},
                           {2, 42},
                           thirtyRows ? TextCell{30, 60} : TextCell{25, 60}};
  // The legend marks sit level with their text: with 30 rows a row is 1.8 / 30 = 0.06, and (0.5 +
  // 1.15) / 0.06 = 27.5 is the middle of row 28.
  return PlotLayoutTable{-1.3f,
                         1.1f,
                         -1.3f,
                         0.5f,
                         -0.9f,
                         0.9f,
                         -1.1f,
                         0.45f,
                         {1, 44},
                         thirtyRows ? TextCell{9, 75} : TextCell{7, 75},
                         thirtyRows ? LayoutPoint{-1.2f, -1.15f} : LayoutPoint{-1.2f, -1.19f},
                         thirtyRows ? LayoutPoint{-1.2f, -1.21f} : LayoutPoint{-1.2f, -1.26f},
                         thirtyRows ? TextCell{28, 5} : TextCell{24, 5},
                         thirtyRows ? TextCell{29, 5} : TextCell{25, 5},
                         thirtyRows ? TextCell{30, 60} : TextCell{25, 60}};
}

}  // namespace tvx
