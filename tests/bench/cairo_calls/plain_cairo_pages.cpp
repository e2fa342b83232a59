// The plain cairo program as a program of its own, to set beside
// `tvxtest report` run by run: it draws the calls recorded from the report
// (see cairo_call_recorder.cpp) into a PDF.
//   plain_cairo_pages CALLS.txt OUT.pdf
// With TVX_PLAIN_TIMES set it says on standard error how long reading the
// recording and drawing took, so reading, which a real program would not
// do, can be told apart.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>

#include "bench/cairo_calls/cairo_replay.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: plain_cairo_pages CALLS.txt OUT.pdf\n";
    return 2;
  }
  using Clock = std::chrono::steady_clock;
  const Clock::time_point start = Clock::now();
  std::ifstream in(argv[1], std::ios::binary);
  std::ostringstream recording;
  recording << in.rdbuf();
  const tvx::bench::CairoReplay plain(tvx::bench::readCairoCalls(recording.str()));
  const Clock::time_point read = Clock::now();
  const std::string pdf = plain.draw();
  const Clock::time_point drawn = Clock::now();
  std::ofstream(argv[2], std::ios::binary) << pdf;
  if (std::getenv("TVX_PLAIN_TIMES")) {
    auto ms = [](Clock::duration d) {
      return std::chrono::duration<double, std::milli>(d).count();
    };
    std::fprintf(stderr, "read %.3f ms, drew %.3f ms\n", ms(read - start), ms(drawn - read));
  }
  return pdf.empty() ? 1 : 0;
}
