/*
 * Keeps the text screen in memory for a viewer to draw. Text goes through putChar() and newLine(),
 * which do the wrapping and scrolling, and version_ tells the viewer that something moved or
 * changed. The step hook runs before cells are touched, so a hook that throws leaves them as they
 * were.
 */
#include "platform/text_screen.h"

#include <algorithm>
#include <stdexcept>

namespace tvx::platform {

TextScreen::TextScreen() { clear(); }

void TextScreen::step() {
  if (stepHook_) stepHook_();
}

void TextScreen::setColumns(int columns) {
  // Anything other than 40 means 80.
  columns_ = columns == 40 ? 40 : kMaxColumns;
  // Choosing the text mode starts afresh: the whole screen scrolls again.
  bandTop_ = 1;
  clear();
}

void TextScreen::setColors(int fg, int bg) {
  fg_ = fg & 15;
  bg_ = bg & 15;
}

void TextScreen::locate(int row, int column) {
  step();
  row_ = std::clamp(row, 1, kRows);
  column_ = std::clamp(column, 1, columns_);
  ++version_;
}

void TextScreen::showCursor(bool visible) {
  cursorVisible_ = visible;
  ++version_;
}

void TextScreen::scrollBand() {
  for (int r = bandTop_; r < kBandBottom; ++r) cells_[r - 1] = cells_[r];
  Cell blank{' ', static_cast<std::uint8_t>(fg_), static_cast<std::uint8_t>(bg_)};
  cells_[kBandBottom - 1].fill(blank);
}

void TextScreen::newLine() {
  column_ = 1;
  // Ending a line on row 24 scrolls the band and stays there, so row 25 is reached by locate(),
  // not by running text. On row 25 the cursor just returns to column 1.
  if (row_ == kBandBottom && bandTop_ <= kBandBottom) {
    scrollBand();
  } else if (row_ < kRows) {
    ++row_;
  }
  ++version_;
}

void TextScreen::putChar(std::uint8_t ch) {
  // Eighty characters from column 1 leave column_ at 81; the line breaks here when the next one
  // comes.
  if (column_ > columns_) newLine();
  cells_[row_ - 1][column_ - 1] =
      Cell{ch, static_cast<std::uint8_t>(fg_), static_cast<std::uint8_t>(bg_)};
  ++column_;
}

void TextScreen::write(std::string_view text) {
  step();
  for (char c : text) putChar(static_cast<std::uint8_t>(c));
  ++version_;
}

void TextScreen::writeLine(std::string_view text) {
  write(text);
  newLine();
}

void TextScreen::endLine() {
  step();
  newLine();
}

void TextScreen::moveToColumn(int column) {
  step();
  if (column_ > columns_) newLine();
  column_ = std::clamp(column, 1, columns_);
  ++version_;
}

void TextScreen::clear() {
  step();
  Cell blank{' ', static_cast<std::uint8_t>(fg_), static_cast<std::uint8_t>(bg_)};
  for (auto& row : cells_) row.fill(blank);
  row_ = 1;
  column_ = 1;
  ++version_;
}

void TextScreen::setScrollBand(int top) {
  // A top beyond 24 becomes 24, a band of one row that scrolling simply blanks.
  bandTop_ = std::clamp(top, 1, kBandBottom);
  ++version_;
}

const TextScreen::Cell& TextScreen::cell(int row, int column) const {
  // Checked against 80 even in 40-column mode, so the unused right half stays readable.
  if (row < 1 || row > kRows || column < 1 || column > kMaxColumns)
    throw std::out_of_range("cell outside the screen");
  return cells_[row - 1][column - 1];
}

std::string TextScreen::rowText(int row) const {
  std::string text;
  for (int c = 1; c <= columns_; ++c) text.push_back(static_cast<char>(cell(row, c).ch));
  return text;
}

}  // namespace tvx::platform
