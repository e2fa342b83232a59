#include "platform/terminal/wide_cells.h"

#include "platform/cp437.h"

namespace tvx::platform {
namespace {

// Line weights of the four arms of a box-drawing character: 0 none,
// 1 single, 2 double.
struct Arms {
  std::uint8_t left = 0, right = 0, up = 0, down = 0;
};

// Arms of 0xB3..0xDA, in code order.
constexpr Arms kBoxArms[] = {
    {0, 0, 1, 1}, {1, 0, 1, 1}, {2, 0, 1, 1}, {1, 0, 2, 2}, {1, 0, 0, 2}, {2, 0, 0, 1},  // │┤╡╢╖╕
    {2, 0, 2, 2}, {0, 0, 2, 2}, {2, 0, 0, 2}, {2, 0, 2, 0}, {1, 0, 2, 0}, {2, 0, 1, 0},  // ╣║╗╝╜╛
    {1, 0, 0, 1}, {0, 1, 1, 0}, {1, 1, 1, 0}, {1, 1, 0, 1}, {0, 1, 1, 1}, {1, 1, 0, 0},  // ┐└┴┬├─
    {1, 1, 1, 1}, {0, 2, 1, 1}, {0, 1, 2, 2}, {0, 2, 2, 0}, {0, 2, 0, 2}, {2, 2, 2, 0},  // ┼╞╟╚╔╩
    {2, 2, 0, 2}, {0, 2, 2, 2}, {2, 2, 0, 0}, {2, 2, 2, 2}, {2, 2, 1, 0}, {1, 1, 2, 0},  // ╦╠═╬╧╨
    {2, 2, 0, 1}, {1, 1, 0, 2}, {0, 1, 2, 0}, {0, 2, 1, 0}, {0, 2, 0, 1}, {0, 1, 0, 2},  // ╤╥╙╘╒╓
    {1, 1, 2, 2}, {2, 2, 1, 1}, {1, 0, 1, 0}, {0, 1, 0, 1},  // ╫╪┘┌
};

bool isBox(std::uint8_t ch) { return ch >= 0xB3 && ch <= 0xDA; }
Arms armsOf(std::uint8_t ch) { return isBox(ch) ? kBoxArms[ch - 0xB3] : Arms{}; }

char32_t horizontalLine(std::uint8_t weight) { return weight == 2 ? U'\u2550' : U'\u2500'; }

enum class Side { Left, Right, Unknown };

// Which half of its pair a character's vertical stroke stands in: the left
// half, unless only a left arm reaches out of the cell.
Side strokeSide(Arms arms) {
  if (arms.right != 0) return Side::Left;
  if (arms.left != 0) return Side::Right;
  return Side::Unknown;
}

// A plain vertical line has no arm to tell its side; it follows the nearest
// character it joins above, else below, so box sides stay under the corners.
Side verticalSide(const TextScreen& screen, int row, int column) {
  for (int r = row - 1; r >= 1; --r) {
    Arms arms = armsOf(screen.cell(r, column).ch);
    if (arms.down == 0) break;
    if (Side side = strokeSide(arms); side != Side::Unknown) return side;
  }
  for (int r = row + 1; r <= TextScreen::kRows; ++r) {
    Arms arms = armsOf(screen.cell(r, column).ch);
    if (arms.up == 0) break;
    if (Side side = strokeSide(arms); side != Side::Unknown) return side;
  }
  return Side::Left;
}

}  // namespace

WideCell wideCell(const TextScreen& screen, int row, int column) {
  std::uint8_t ch = screen.cell(row, column).ch;
  char32_t glyph = cp437Glyph(ch);
  if (isBox(ch)) {
    Arms arms = armsOf(ch);
    switch (strokeSide(arms)) {
      case Side::Left:
        return {glyph, horizontalLine(arms.right)};
      case Side::Right:
        return {horizontalLine(arms.left), glyph};
      case Side::Unknown:
        if (verticalSide(screen, row, column) == Side::Right) return {U' ', glyph};
        return {glyph, U' '};
    }
  }
  switch (ch) {
    case 0xB0:
    case 0xB1:
    case 0xB2:
    case 0xDB:
    case 0xDC:
    case 0xDF:
      return {glyph, glyph};
    case 0xDD:  // left half block
      return {U'\u2588', U' '};
    case 0xDE:  // right half block
      return {U' ', U'\u2588'};
    default:
      return {glyph, U' '};
  }
}

}  // namespace tvx::platform
