// The start-up a command-line table is held to: a C++ program linking only
// ncursesw (and, through it, the C++ runtime) that writes its one argument,
// the table's bytes, to standard output through std::cout.
#include <curses.h>

#include <cstring>
#include <iostream>

int main(int argc, char** argv) {
  // Never true as the benchmark runs it: it keeps ncursesw linked, as the
  // program's own interactive half does.
  if (argc != 2) {
    initscr();
    endwin();
    return 2;
  }
  std::cout.write(argv[1], static_cast<std::streamsize>(std::strlen(argv[1])));
  return std::cout ? 0 : 1;
}
