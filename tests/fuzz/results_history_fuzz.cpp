// Any bytes as a results' history: what ends without its line end (a run
// cut short) is left out, the lines read keep their numbers in the whole
// part of the file, and anything else is refused with a one-line message
// naming a line of the file.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/failure.h"
#include "core/history_changes.h"
#include "formats/results_history.h"
#include "fuzz_invariants.h"

using tvx::fuzzing::check;
using tvx::fuzzing::countLines;

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const int lines = countLines(text);
  try {
    const tvx::formats::ResultsHistory history = tvx::formats::readHistoryCsv(text, "h.csv");
    const std::uintmax_t whole = history.completeBytes;
    check(whole <= size, "the whole lines lie within the file", text);
    check(whole == 0 || text[whole - 1] == '\n', "the whole lines end with a line end", text);
    check(whole != 0 || history.lines.empty(), "no change without a whole line", text);
    const int wholeLines = countLines(text.substr(0, whole));
    int previous = 1;
    for (const tvx::core::HistoryLine& line : history.lines) {
      check(line.line > previous && line.line < wholeLines, "line numbers rise within the file",
            text);
      previous = line.line;
    }
    tvx::core::madeChanges(history.lines);
  } catch (const tvx::core::Failure& refused) {
    check(refused.status == tvx::core::ExitStatus::Refused, "a file that cannot be read is refused",
          refused.message);
    const std::string& m = refused.message;
    check(m.rfind("h.csv:", 0) == 0, "the message names the file", m);
    const int line = std::atoi(m.c_str() + 6);
    check(line >= 1 && line <= lines, "the message names a line of the file", m);
    check(m.find('\n') == std::string::npos, "the message is one line", m);
  }
  return 0;
}
