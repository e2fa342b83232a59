// What the start-up query drops after the terminal's last answer: whatever
// follows until the line is quiet, within the bound, on a pipe standing in
// for the terminal.
#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string_view>
#include <thread>

#include "platform/terminal/terminal_graphics_query.h"
#include "platform/terminal/terminal_input.h"

namespace tvx::platform {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr Clock::duration kQuiet = TerminalInput::kLocalEscapeWait;
// Room for a busy machine; the lower bounds are exact.
constexpr Clock::duration kSlack = 400ms;

class PipeTerminal : public testing::Test {
 protected:
  PipeTerminal() {
    EXPECT_EQ(pipe(line_), 0);
    EXPECT_EQ(pipe(wake_), 0);
  }
  ~PipeTerminal() override {
    for (int fd : {line_[0], line_[1], wake_[0], wake_[1]}) {
      if (fd >= 0) close(fd);
    }
  }
  static void put(int fd, std::string_view bytes) {
    EXPECT_EQ(write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }
  bool lineHoldsSomething() {
    pollfd fd{line_[0], POLLIN, 0};
    return poll(&fd, 1, 0) > 0;
  }
  // Runs the drop with a one-second bound; how long it took.
  Clock::duration drop(bool& woken) {
    const auto start = Clock::now();
    woken = dropUntilQuiet(line_[0], wake_[0], kQuiet, start + 1s);
    return Clock::now() - start;
  }

  int line_[2] = {-1, -1};
  int wake_[2] = {-1, -1};
};

TEST_F(PipeTerminal, GarbageTrailingTheAnswerIsDroppedUntilTheLineIsQuiet) {
  for (const Clock::duration delay :
       {Clock::duration(0ms), Clock::duration(5ms), Clock::duration(20ms), Clock::duration(40ms)}) {
    SCOPED_TRACE(std::chrono::duration_cast<std::chrono::milliseconds>(delay).count());
    std::thread terminal([&] {
      std::this_thread::sleep_for(delay);
      put(line_[1], "EEE");
      std::this_thread::sleep_for(delay);
      put(line_[1], "\r");
    });
    bool woken = true;
    const Clock::duration took = drop(woken);
    terminal.join();
    EXPECT_FALSE(woken);
    EXPECT_FALSE(lineHoldsSomething());
    EXPECT_GE(took, 2 * delay + kQuiet);
    EXPECT_LT(took, 2 * delay + kQuiet + kSlack);
    // What comes after the quiet is the user's and is left alone.
    put(line_[1], "\x1BOP");
    EXPECT_TRUE(lineHoldsSomething());
    char buffer[8];
    EXPECT_EQ(read(line_[0], buffer, sizeof buffer), 3);
  }
}

TEST_F(PipeTerminal, ATerminalThatNeverStopsHoldsTheStartOnlyToTheBound) {
  std::atomic<bool> stop{false};
  std::thread terminal([&] {
    while (!stop) {
      put(line_[1], "x");
      std::this_thread::sleep_for(10ms);
    }
  });
  bool woken = true;
  const Clock::duration took = drop(woken);
  stop = true;
  terminal.join();
  EXPECT_FALSE(woken);
  EXPECT_GE(took, 1s);
  EXPECT_LT(took, 1s + kSlack);
}

TEST_F(PipeTerminal, ASignalOrTheLineEndingStopsTheDrop) {
  std::thread signal([&] {
    std::this_thread::sleep_for(20ms);
    put(wake_[1], "s");
  });
  std::atomic<bool> stop{false};
  std::thread terminal([&] {
    while (!stop) {
      put(line_[1], "x");
      std::this_thread::sleep_for(5ms);
    }
  });
  bool woken = false;
  Clock::duration took = drop(woken);
  stop = true;
  signal.join();
  terminal.join();
  EXPECT_TRUE(woken);
  EXPECT_LT(took, 20ms + kSlack);

  // The wake-up is the caller's to empty.
  char byte;
  ASSERT_EQ(read(wake_[0], &byte, 1), 1);
  close(line_[1]);
  line_[1] = -1;
  took = drop(woken);
  EXPECT_FALSE(woken);
  EXPECT_LT(took, kQuiet);
}

}  // namespace
}  // namespace tvx::platform
