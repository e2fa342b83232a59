#include "platform/terminal/terminal_session.h"

#include <curses.h>
#include <term.h>
#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>

#include "platform/terminal/utf8_locale.h"

namespace tvx::platform {
namespace {

constexpr int kDirectColours = 1 << 24;

int terminalColours() {
  int colours = tigetnum(const_cast<char*>("colors"));
  return colours > 0 ? colours : 0;
}

bool colortermSaysDirect() {
  const char* colorterm = std::getenv("COLORTERM");
  return colorterm != nullptr &&
         (std::strcmp(colorterm, "truecolor") == 0 || std::strcmp(colorterm, "24bit") == 0);
}

// The terminal description to use: TERM's own, unless it lacks the direct
// colour that COLORTERM promises and a direct sibling is installed.
std::string terminalType() {
  const char* term = std::getenv("TERM");
  if (term == nullptr || !colortermSaysDirect()) return term ? term : "";
  int error = 0;
  if (setupterm(term, STDOUT_FILENO, &error) == OK) {
    bool direct = terminalColours() >= kDirectColours;
    del_curterm(cur_term);
    if (direct) return term;
  }
  std::string family(term);
  std::string sibling = family.substr(0, family.find('-')) + "-direct";
  if (setupterm(sibling.c_str(), STDOUT_FILENO, &error) == OK) {
    del_curterm(cur_term);
    return sibling;
  }
  return term;
}

// Whether the loaded description can draw a full screen: it addresses the
// cursor and is neither a printing nor a generic (dumb) terminal.
bool describesAScreen() {
  const char* cup = tigetstr(const_cast<char*>("cup"));
  if (cup == nullptr || cup == reinterpret_cast<const char*>(-1)) return false;
  return tigetflag(const_cast<char*>("hc")) <= 0 && tigetflag(const_cast<char*>("gn")) <= 0;
}

constexpr char kBracketPaste[] = "\x1B[?2004h";
constexpr char kUnbracketPaste[] = "\x1B[?2004l";

void writeToTerminal(const char* bytes) {
  std::fputs(bytes, stdout);
  std::fflush(stdout);
}

// Whether the terminal keeps the shell's screen apart while we run (xterm's
// alternate screen). Needs the terminal description loaded.
bool hasAlternateScreen() {
  const char* enter = tigetstr(const_cast<char*>("smcup"));
  return enter != nullptr && enter != reinterpret_cast<const char*>(-1) && enter[0] != '\0';
}

// Clears the screen and homes the cursor, with the terminal's own sequence.
void clearTerminal() {
  const char* clear = tigetstr(const_cast<char*>("clear"));
  if (clear != nullptr && clear != reinterpret_cast<const char*>(-1)) putp(clear);
  std::fflush(stdout);
}

}  // namespace

std::string usableTerminalType() {
  std::string type = terminalType();
  const std::string shown = type.empty() ? "(none)" : type;
  int error = 0;
  if (type.empty() || setupterm(type.c_str(), STDOUT_FILENO, &error) != OK)
    throw TerminalRefused("unknown terminal type \"" + shown + "\"");
  const bool usable = describesAScreen();
  del_curterm(cur_term);
  if (!usable) throw TerminalRefused("terminal type \"" + shown + "\" has no cursor addressing");
  return type;
}

TerminalSession::TerminalSession(const std::string& type) {
  // The glyphs go out as UTF-8.
  useUtf8Locale();
  screen_ = newterm(type.empty() ? nullptr : type.c_str(), stdout, stdin);
  if (screen_ == nullptr) throw std::runtime_error("cannot use terminal type \"" + type + "\"");
  cbreak();
  noecho();
  nonl();
  // Curses must finish every update; it never reads the keyboard here.
  typeahead(-1);
  intrflush(stdscr, FALSE);
  leaveok(stdscr, FALSE);
  scrollok(stdscr, FALSE);
  depth_ = colorDepthFor(terminalColours(), std::getenv("NO_COLOR"));
  if (depth_ != ColorDepth::Monochrome) start_color();
  writeToTerminal(kBracketPaste);
}

// Curses leaves the cursor on the bottom row. With an alternate screen the
// shell's own screen comes back over it; without one (a VT100) the shell
// would go on at the foot of our last screen, so that is cleared away.
TerminalSession::~TerminalSession() {
  writeToTerminal(kUnbracketPaste);
  curs_set(1);
  endwin();
  if (!hasAlternateScreen()) clearTerminal();
  delscreen(screen_);
}

void TerminalSession::release() {
  if (released_) return;
  writeToTerminal(kUnbracketPaste);
  curs_set(1);
  endwin();
  released_ = true;
}

// After endwin() curses sets the terminal up again (its modes, the
// alternate screen) at its next update; without a release the shell may
// still have changed the modes while the process was stopped.
void TerminalSession::retake() {
  if (released_) {
    refresh();
    released_ = false;
  } else {
    reset_prog_mode();
  }
  writeToTerminal(kBracketPaste);
}

bool terminalIsMonochrome() { return isMonochrome(terminalColours(), std::getenv("NO_COLOR")); }

}  // namespace tvx::platform
