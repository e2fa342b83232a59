#include "platform/terminal/terminal_output.h"

#include <curses.h>
#include <poll.h>
#include <term.h>
#include <unistd.h>
#include <wchar.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/utf8.h"

namespace tvx::platform {
namespace {

// A capability of the terminal, or null when it has none.
const char* capability(const char* name) {
  char* value = tigetstr(const_cast<char*>(name));
  return value == nullptr || value == reinterpret_cast<char*>(-1) ? nullptr : value;
}

bool flag(const char* name) { return tigetflag(const_cast<char*>(name)) > 0; }

// A capability's text without its padding delays ("$<5>"): they were for
// real serial terminals; a terminal emulator would show them as text.
std::string withoutPadding(const char* text) {
  std::string out;
  if (text == nullptr) return out;
  for (const char* at = text; *at != '\0'; ++at) {
    if (at[0] == '$' && at[1] == '<') {
      const char* end = std::strchr(at, '>');
      if (end != nullptr) {
        at = end;
        continue;
      }
    }
    out += *at;
  }
  return out;
}

}  // namespace

void TerminalOutput::setSize(int height, int width) {
  if (height == rows_ && width == columns_) return;
  rows_ = height;
  columns_ = width;
  cursor_.reset();
}

void TerminalOutput::append(const char* cap) { bytes_ += withoutPadding(cap); }

void TerminalOutput::appendParameterised(const char* cap, int value) {
  if (cap != nullptr) bytes_ += withoutPadding(tiparm(cap, value));
}

std::string TerminalOutput::moveSequence(int row, int column) const {
  if (cursorAt(row, column)) return {};
  const bool sameRow = cursor_ && cursor_->first == row;
  const char* cuf1 = capability("cuf1");
  const char* cub1 = capability("cub1");
  const char* hpa = capability("hpa");
  if (sameRow && column == cursor_->second + 1 && cuf1) return withoutPadding(cuf1);
  if (sameRow && column == 0) return "\r";
  // A step or two back costs a backspace each.
  if (sameRow && cub1 && column < cursor_->second && cursor_->second - column <= 2) {
    std::string steps;
    for (int k = column; k < cursor_->second; ++k) steps += withoutPadding(cub1);
    return steps;
  }
  if (sameRow && hpa) return withoutPadding(tiparm(hpa, column));
  const char* cup = capability("cup");
  return cup ? withoutPadding(tiparm(cup, row, column)) : std::string();
}

bool TerminalOutput::cursorAt(int row, int column) const {
  return cursor_ && cursor_->first == row && cursor_->second == column;
}

std::size_t TerminalOutput::moveCost(int row, int column) const {
  return moveSequence(row, column).size();
}

void TerminalOutput::moveTo(int row, int column) {
  bytes_ += moveSequence(row, column);
  cursor_ = std::make_pair(row, column);
}

bool TerminalOutput::canEraseLine(const TerminalStyle& style) const {
  return capability("el") && flag("bce") && !style.bold && !style.reverse;
}

std::size_t TerminalOutput::eraseLineCost() const {
  return withoutPadding(capability("el")).size();
}

void TerminalOutput::eraseLine() { append(capability("el")); }

void TerminalOutput::setStyle(const TerminalStyle& style) {
  if (style_ && *style_ == style) return;
  // Bold and reverse video only end with everything else; the colours go
  // back to the terminal's own then.
  if (!style_ || (style_->bold && !style.bold) || (style_->reverse && !style.reverse)) {
    append(capability("sgr0"));
    style_ = TerminalStyle{};
  }
  if (style.bold && !style_->bold) append(capability("bold"));
  if (style.reverse && !style_->reverse) append(capability("rev"));
  if (depth_ != ColorDepth::Monochrome) {
    if (style.foreground >= 0 && style.foreground != style_->foreground)
      appendColour(capability("setaf"), 38, style.foreground);
    if (style.background >= 0 && style.background != style_->background)
      appendColour(capability("setab"), 48, style.background);
  }
  style_ = style;
}

// The direct-colour descriptions give the values below 8 as the ANSI
// colours 30 to 37 (which each terminal sets its own way), so black 0x000000
// would not be black: direct colour always goes out as red, green and blue.
void TerminalOutput::appendColour(const char* cap, int rgbSelector, int colour) {
  if (depth_ != ColorDepth::Direct) return appendParameterised(cap, colour);
  bytes_ += "\x1b[" + std::to_string(rgbSelector) + ";2;" + std::to_string(colour >> 16 & 0xFF) +
            ";" + std::to_string(colour >> 8 & 0xFF) + ";" + std::to_string(colour & 0xFF) + "m";
}

void TerminalOutput::put(char32_t ch) {
  const int width = ::wcwidth(static_cast<wchar_t>(ch)) == 2 ? 2 : 1;
  const bool lastColumn = cursor_ && cursor_->second + width >= columns_;
  // A terminal without the deferred wrap scrolls when its bottom-right cell
  // is written, unless automatic margins are off for that character.
  const bool bottomRight = lastColumn && cursor_->first == rows_ - 1;
  const bool guard = bottomRight && flag("am") && !flag("xenl");
  if (guard) {
    if (!capability("rmam")) return;
    append(capability("rmam"));
  }
  appendUtf8(bytes_, ch);
  if (guard) append(capability("smam"));
  // After the last column terminals differ about where the cursor is.
  if (lastColumn || !cursor_)
    cursor_.reset();
  else
    cursor_->second += width;
}

void TerminalOutput::resetStyle() {
  append(capability("sgr0"));
  style_ = TerminalStyle{};
}

void TerminalOutput::clearScreen() {
  resetStyle();
  append(capability("clear"));
  cursor_ = std::make_pair(0, 0);
}

void TerminalOutput::forget() {
  cursor_.reset();
  style_.reset();
}

void TerminalOutput::flush() {
  if (!bytes_.empty()) sink_->write(bytes_);
  bytes_.clear();
}

void TerminalSink::write(std::string_view bytes) {
  std::fflush(stdout);
  writeToTerminal(bytes);
}

void writeToTerminal(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(STDOUT_FILENO, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno == EAGAIN) {
      pollfd out{STDOUT_FILENO, POLLOUT, 0};
      poll(&out, 1, -1);
      continue;
    }
    if (n <= 0) return;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

}  // namespace tvx::platform
