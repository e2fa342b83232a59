// The costs a technician feels, measured on the real program: the time from
// starting it to its first screen on a terminal that answers its start-up
// question, the CPU time one menu move costs on a 16-colour, a 256-colour
// and a direct-colour terminal, and the time a table to a pipe takes from
// start to end.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::string_view kAttributesQuery = "\x1b[c";
constexpr std::string_view kAttributesAnswer = "\x1b[?62c";
// The corner of the title's box, the first thing of the first screen.
constexpr std::string_view kTitleCorner = "\u250c";

// The program on a pseudo-terminal of 80 x 25 of its own.
class ProgramOnPty {
 public:
  ProgramOnPty(const char* term, bool graphics) {
    winsize size{};
    size.ws_row = 25;
    size.ws_col = 80;
    pid_ = forkpty(&master_, nullptr, nullptr, &size);
    if (pid_ == 0) {
      setenv("TERM", term, 1);
      setenv("LANG", "C.UTF-8", 1);
      unsetenv("COLORTERM");
      unsetenv("NO_COLOR");
      if (graphics)
        unsetenv("TVXTEST_GRAPHICS");
      else
        setenv("TVXTEST_GRAPHICS", "0", 1);
      execl(TVX_BINARY, TVX_BINARY, static_cast<char*>(nullptr));
      _exit(127);
    }
  }
  ~ProgramOnPty() {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (master_ >= 0) close(master_);
  }
  ProgramOnPty(const ProgramOnPty&) = delete;
  ProgramOnPty& operator=(const ProgramOnPty&) = delete;

  bool started() const { return pid_ > 0 && master_ >= 0; }

  // Reads until `text` has come (answering the start-up question on the
  // way), at most `seconds`; whether it came.
  bool waitFor(std::string_view text, double seconds) {
    const auto end = Clock::now() + std::chrono::duration<double>(seconds);
    while (output_.find(text) == std::string::npos) {
      const auto left = std::chrono::ceil<std::chrono::milliseconds>(end - Clock::now()).count();
      if (left <= 0 || !readFor(static_cast<int>(left))) return false;
    }
    return true;
  }
  // Reads until the program has sent nothing for `quietMs`.
  void waitQuiet(int quietMs) {
    while (readFor(quietMs)) {
    }
  }
  void type(std::string_view keys) {
    [[maybe_unused]] ssize_t n = write(master_, keys.data(), keys.size());
  }
  void forget() { output_.clear(); }
  // The CPU time the program has used so far, in nanoseconds.
  double cpuNanoseconds() const {
    std::ifstream stat("/proc/" + std::to_string(pid_) + "/schedstat");
    double ns = 0;
    stat >> ns;
    return ns;
  }

 private:
  bool readFor(int ms) {
    pollfd fd{master_, POLLIN, 0};
    if (poll(&fd, 1, ms) <= 0) return false;
    char buffer[65536];
    const ssize_t n = read(master_, buffer, sizeof buffer);
    if (n <= 0) return false;
    output_.append(buffer, static_cast<std::size_t>(n));
    if (!answered_ && output_.find(kAttributesQuery) != std::string::npos) {
      answered_ = true;
      type(kAttributesAnswer);
    }
    return true;
  }

  pid_t pid_ = -1;
  int master_ = -1;
  std::string output_;
  bool answered_ = false;
};

// Start to the first screen, on a terminal that answers at once (and shows
// no pixels, so the first screen is the text title).
void BM_StartToFirstScreen(benchmark::State& state) {
  for (auto _ : state) {
    const auto start = Clock::now();
    ProgramOnPty program("xterm-256color", true);
    if (!program.started() || !program.waitFor(kTitleCorner, 5)) {
      state.SkipWithError("no first screen");
      return;
    }
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
  }
}
BENCHMARK(BM_StartToFirstScreen)->UseManualTime()->Unit(benchmark::kMillisecond);

// The CPU time of one move of the main menu's bar (Down and Up by turns),
// by the terminal's colours: 0 16 colours, 1 256 colours, 2 direct colour.
void BM_MenuMoveCpu(benchmark::State& state) {
  const char* const kTerms[] = {"xterm-16color", "xterm-256color", "xterm-direct"};
  ProgramOnPty program(kTerms[state.range(0)], false);
  if (!program.started() || !program.waitFor(kTitleCorner, 5)) {
    state.SkipWithError("no title");
    return;
  }
  program.type("\x1bOP");
  if (!program.waitFor("Main Menu", 5)) {
    state.SkipWithError("no main menu");
    return;
  }
  program.waitQuiet(50);
  bool down = true;
  for (auto _ : state) {
    program.forget();
    const double before = program.cpuNanoseconds();
    program.type(down ? "\x1b[B" : "\x1b[A");
    down = !down;
    program.waitQuiet(5);
    state.SetIterationTime((program.cpuNanoseconds() - before) * 1e-9);
  }
  state.SetLabel(kTerms[state.range(0)]);
}
BENCHMARK(BM_MenuMoveCpu)->Arg(0)->Arg(1)->Arg(2)->UseManualTime()->Unit(benchmark::kMicrosecond);

// A program run with its output to a pipe, from start to end: the bytes it
// wrote, or nothing when it failed.
std::optional<std::string> runToPipe(const std::vector<std::string>& arguments) {
  std::vector<char*> argv;
  for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  int out[2];
  if (pipe(out) != 0) return std::nullopt;
  // Spawned, not forked: copying the benchmark's own memory map would add
  // to both programs alike and hide part of their difference.
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  posix_spawn_file_actions_addclose(&actions, out[1]);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  if (spawned != 0) {
    close(out[0]);
    return std::nullopt;
  }
  std::string written;
  char buffer[4096];
  for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) written.append(buffer, n);
  close(out[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  return written;
}

const std::vector<std::string> kTableArguments = {
    TVX_BINARY, "table",     "M1", "--rated", "5",  "--reach",     "5",           "--theta-z1",
    "75",       "--current", "5",  "--step",  "15", "--reference", "phase-ground"};

// `tvxtest table` with its output to a pipe, from start to end.
void BM_CommandLineTable(benchmark::State& state) {
  for (auto _ : state) {
    if (!runToPipe(kTableArguments)) {
      state.SkipWithError("the table command failed");
      return;
    }
  }
}
BENCHMARK(BM_CommandLineTable)->UseRealTime()->Unit(benchmark::kMillisecond);

// The same table against a program linking only ncursesw that writes the
// same bytes, run in turns so a loaded machine weighs on both alike: the
// time is the table's, `bare` the other program's, `ratio` the one over
// the other.
void BM_CommandLineTableAgainstNcurseswOnly(benchmark::State& state) {
  const std::optional<std::string> table = runToPipe(kTableArguments);
  if (!table || table->empty() || table->find('\0') != std::string::npos) {
    state.SkipWithError("the table command failed");
    return;
  }
  const std::vector<std::string> bare = {TVX_NCURSESW_ONLY, *table};
  if (runToPipe(bare) != table) {
    state.SkipWithError("the ncursesw-only program wrote other bytes");
    return;
  }
  Clock::duration tableTime{}, bareTime{};
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    const bool tableRan = runToPipe(kTableArguments).has_value();
    const Clock::time_point tabled = Clock::now();
    const bool bareRan = runToPipe(bare).has_value();
    const Clock::time_point end = Clock::now();
    if (!tableRan || !bareRan) {
      state.SkipWithError("a program failed");
      return;
    }
    tableTime += tabled - start;
    bareTime += end - tabled;
    state.SetIterationTime(std::chrono::duration<double>(tabled - start).count());
  }
  const double tableSeconds = std::chrono::duration<double>(tableTime).count();
  const double bareSeconds = std::chrono::duration<double>(bareTime).count();
  state.counters["bare"] = benchmark::Counter(bareSeconds, benchmark::Counter::kAvgIterations);
  state.counters["ratio"] = tableSeconds / bareSeconds;
}
BENCHMARK(BM_CommandLineTableAgainstNcurseswOnly)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
