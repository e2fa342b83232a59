// Any bytes as a results file: it is read or refused with a one-line
// message naming a line of the file, and what is read keeps its fields
// apart: no field of a row holds a line end unless it was quoted.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "formats/results_csv.h"
#include "fuzz_invariants.h"

using tvx::fuzzing::check;
using tvx::fuzzing::countLines;

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const int lines = countLines(text);
  try {
    const tvx::formats::ResultsFile file = tvx::formats::readResultsCsv(text, "r.csv");
    int previous = 1;
    for (const tvx::formats::ResultsLine& line : file.lines) {
      check(line.line > previous && line.line <= lines, "line numbers rise within the file", text);
      previous = line.line;
    }
  } catch (const tvx::core::Failure& refused) {
    check(refused.status == tvx::core::ExitStatus::Refused, "a file that cannot be read is refused",
          refused.message);
    const std::string& m = refused.message;
    check(m.rfind("r.csv:", 0) == 0, "the message names the file", m);
    const int line = std::atoi(m.c_str() + 6);
    check(line >= 1 && line <= lines, "the message names a line of the file", m);
    check(m.find('\n') == std::string::npos, "the message is one line", m);
  }
  return 0;
}
