// Runs the whole program on the in-memory platform up to the R-X diagram of
// an M1 table and saves the picture as a PNG, for the README:
//   readme_plot docs/plot-m1.png
#include <cstdio>

#include "shell/app.h"
#include "support/memory_platform.h"

int main(int argc, char** argv) {
  using namespace tvx;
  if (argc != 2) {
    std::fprintf(stderr, "usage: readme_plot OUTPUT.png\n");
    return 2;
  }
  platform::MemoryPlatform io;
  auto& keys = io.console;
  keys.press(platform::Key::scan(platform::keys::kF1));  // past the titles
  // M1 rated 5 A, reach 5 ohms, theta 75, test current 5 A, step 15,
  // V[phi-phi]; the table on the screen, its summary page, then the plot.
  keys.type("ac5\r5\r75\r5\r15\r2bcp");
  App app(io.platform, 3);
  try {
    app.run();
  } catch (const platform::ScriptExhausted&) {
    // The program waits at the diagram for C: the picture is complete.
  }
  if (io.graphics.presentCount == 0) {
    std::fprintf(stderr, "readme_plot: the program drew no picture\n");
    return 1;
  }
  if (!io.graphics.writePng(argv[1])) {
    std::fprintf(stderr, "readme_plot: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
