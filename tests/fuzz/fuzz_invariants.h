#pragma once
// What every fuzz target does when an input breaks what it holds to be
// true: say which invariant and on what input, then stop, so the fuzzer
// keeps the input as a crash.
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace tvx::fuzzing {

inline void check(bool ok, const char* what, std::string_view detail) {
  if (ok) return;
  std::fprintf(stderr, "invariant broken: %s [%.*s]\n", what, static_cast<int>(detail.size()),
               detail.data());
  std::abort();
}

// The lines a text has as a file's line numbers count them: one more than
// its line ends.
inline int countLines(std::string_view text) {
  int lines = 1;
  for (char ch : text) lines += ch == '\n';
  return lines;
}

}  // namespace tvx::fuzzing
