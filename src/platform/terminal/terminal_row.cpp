/*
 * Updates one terminal row by trial. sendRow runs sendCells on copies of the output, each with its
 * own pending bytes, cursor and style, then assigns the shorter result back. Nothing is flushed
 * here, so a losing copy leaves no trace. Cells go out left to right, and each cost is measured
 * from where the previous write left the cursor.
 */
#include "platform/terminal/terminal_row.h"

#include <functional>

namespace tvx::platform {
namespace {

bool isBlank(const TerminalCell& cell) {
  return cell.first == U' ' && (cell.second == 0 || cell.second == U' ');
}

bool isBlankIn(const TerminalCell& cell, const TerminalStyle& style) {
  return isBlank(cell) && cell.style == style;
}

std::size_t utf8Length(char32_t ch) {
  return ch < 0x80 ? 1 : ch < 0x800 ? 2 : ch < 0x10000 ? 3 : 4;
}

struct RowPlace {
  int row, left, cellWidth;
  int x(int column) const { return left + column * cellWidth; }
};

void putCell(TerminalOutput& out, const RowPlace& at, int column, const TerminalCell& cell) {
  out.moveTo(at.row, at.x(column));
  out.setStyle(cell.style);
  out.put(cell.first);
  if (cell.second != 0) out.put(cell.second);
}

// Writes the cells that `needed` names, bridging short gaps and erasing a
// blank end of the row where that is shorter.
void sendCells(TerminalOutput& out, const RowPlace& at, std::span<const TerminalCell> now,
               const std::function<bool(int)>& needed, bool erasable) {
  const int count = static_cast<int>(now.size());
  // From where on the row is blank in one style.
  int blankFrom = count;
  while (blankFrom > 0 && isBlankIn(now[blankFrom - 1], now[count - 1].style)) --blankFrom;

  int last = -1;  // the last cell written
  for (int column = 0; column < count; ++column) {
    if (!needed(column)) continue;
    if (erasable && column >= blankFrom && out.canEraseLine(now[column].style)) {
      int neededBlanks = 0;
      // A blank is one byte per terminal column, so five needed blanks count 10 when cells are two
      // columns wide.
      for (int k = column; k < count; ++k) neededBlanks += needed(k) ? at.cellWidth : 0;
      if (neededBlanks >
          static_cast<int>(out.eraseLineCost() + out.moveCost(at.row, at.x(column)))) {
        out.moveTo(at.row, at.x(column));
        out.setStyle(now[column].style);
        out.eraseLine();
        // All cells from here on are blank in this one style, so the erase covers every one still
        // needed.
        return;
      }
    }
    if (last >= 0 && column > last + 1 && at.cellWidth == 1 &&
        !out.cursorAt(at.row, at.x(column))) {
      std::size_t resend = 0;
      bool sameStyle = true;
      // Only a gap in the style of the last written cell is bridged, since style changes would add
      // bytes not counted here. Two ASCII cells cost 2 and beat a 4-byte move; a tie also
      // rewrites.
      for (int k = last + 1; k < column && sameStyle; ++k) {
        sameStyle = now[k].style == now[last].style;
        resend += utf8Length(now[k].first);
      }
      if (sameStyle && resend <= out.moveCost(at.row, at.x(column)))
        for (int k = last + 1; k < column; ++k) putCell(out, at, k, now[k]);
    }
    putCell(out, at, column, now[column]);
    last = column;
  }
}

}  // namespace

void sendRow(TerminalOutput& out, int row, int left, int cellWidth,
             std::span<const TerminalCell> now, std::span<const bool> changed, bool erasable) {
  const int count = static_cast<int>(now.size());
  int first = 0;
  while (first < count && !changed[first]) ++first;
  // Also returns for an empty row, so now[count - 1] below is valid.
  if (first == count) return;
  const RowPlace at{row, left, cellWidth};

  TerminalOutput plain = out;
  sendCells(
      plain, at, now, [&](int k) { return changed[k]; }, erasable);

  const TerminalStyle ground = now[count - 1].style;
  if (erasable && isBlank(now[count - 1]) && out.canEraseLine(ground)) {
    TerminalOutput erased = out;
    erased.moveTo(row, at.x(first));
    erased.setStyle(ground);
    erased.eraseLine();
    // Cells before `first` are already shown, and the tail is already erased, hence no second
    // erase.
    sendCells(
        erased, at, now, [&](int k) { return k >= first && !isBlankIn(now[k], ground); }, false);
    // Both totals include the same earlier pending bytes, so only the additions decide.
    if (erased.pending() < plain.pending()) {
      out = erased;
      return;
    }
  }
  out = plain;
}

}  // namespace tvx::platform
