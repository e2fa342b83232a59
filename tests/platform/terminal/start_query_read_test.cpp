// How the start-up query reads the terminal's answers, on a pipe standing in
// for the terminal: it stops as soon as the last answer is in, gives up on a
// terminal that never answers within its bound, and keeps whatever was typed
// in between for the keyboard.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <string_view>
#include <thread>

#include "platform/terminal/terminal_graphics_query.h"
#include "platform/terminal/terminal_signals.h"

namespace tvx::platform {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// Room for a busy machine; the lower bounds are exact.
constexpr Clock::duration kSlack = 400ms;

class PipeTerminal : public testing::Test {
 protected:
  PipeTerminal() { EXPECT_EQ(pipe(line_), 0); }
  ~PipeTerminal() override {
    for (int fd : line_) {
      if (fd >= 0) close(fd);
    }
  }
  void put(std::string_view bytes) {
    EXPECT_EQ(write(line_[1], bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }
  std::string leftOnTheLine() {
    std::string left;
    pollfd fd{line_[0], POLLIN, 0};
    while (poll(&fd, 1, 0) > 0 && (fd.revents & POLLIN)) {
      char buffer[64];
      const ssize_t n = ::read(line_[0], buffer, sizeof buffer);
      if (n <= 0) break;
      left.append(buffer, static_cast<std::size_t>(n));
    }
    return left;
  }
  ProbeReplies read(Clock::duration giveUp, Clock::duration& took) {
    const auto start = Clock::now();
    ProbeReplies replies = readQueryReplies(line_[0], signals_, giveUp);
    took = Clock::now() - start;
    return replies;
  }

  TerminalSignals signals_;
  int line_[2] = {-1, -1};
};

TEST_F(PipeTerminal, KeysAroundTheAnswersAreKeptInOrder) {
  const struct {
    std::string_view line;
    std::string_view typed;
    bool sixel;
  } kCases[] = {
      // F1 pressed at once, before the terminal answered.
      {"\x1BOP\x1B[6;20;10t\x1B[?62;4c", "\x1BOP", true},
      // F10 and a letter between two answers, a digit after the last.
      {"\x1B_Gi=31;OK\x1B\\\x1B[21~a\x1B[8;25;80t\x1B[?62c7", "\x1B[21~a7", false},
      // The answer followed at once by F1, in the same read.
      {"\x1B[?62;4c\x1BOP", "\x1BOP", true},
      // After the last answer nothing of the query can come: what looks like
      // an answer is the keyboard's to drop.
      {"\x1B[?62c\x1B[6;20;10t\r", "\x1B[6;20;10t\r", false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::PrintToString(std::string(c.line)));
    put(c.line);
    Clock::duration took{};
    const ProbeReplies replies = read(5s, took);
    EXPECT_TRUE(replies.deviceAttributesSeen);
    EXPECT_EQ(replies.support.sixel, c.sixel);
    EXPECT_EQ(replies.typed, c.typed);
    EXPECT_EQ(leftOnTheLine(), "");
  }
}

// The first screen follows the last answer at once: no quiet wait after it,
// and what comes later is left on the line for the keyboard.
TEST_F(PipeTerminal, TheLastAnswerEndsTheReadingAtOnce) {
  std::thread terminal([&] {
    std::this_thread::sleep_for(20ms);
    put("\x1B[6;20;10t");
    std::this_thread::sleep_for(20ms);
    put("\x1B[?62;4c");
  });
  Clock::duration took{};
  const ProbeReplies replies = read(5s, took);
  terminal.join();
  EXPECT_TRUE(replies.deviceAttributesSeen);
  EXPECT_EQ(replies.support.cellWidth, 10);
  EXPECT_GE(took, 40ms);
  EXPECT_LT(took, 40ms + kSlack);
  put("\x1BOP");
  EXPECT_EQ(leftOnTheLine(), "\x1BOP");
}

// A terminal that never answers is given up on at the bound; an answer cut
// short by it goes to the keyboard, which drops it once the rest comes.
TEST_F(PipeTerminal, ASilentTerminalIsGivenUpOnAtTheBound) {
  put("x\x1B[?6");
  Clock::duration took{};
  const ProbeReplies replies = read(kLocalGiveUp, took);
  EXPECT_FALSE(replies.deviceAttributesSeen);
  EXPECT_EQ(replies.typed, "x\x1B[?6");
  EXPECT_GE(took, kLocalGiveUp);
  EXPECT_LT(took, kLocalGiveUp + kSlack);
}

TEST_F(PipeTerminal, AnEndingSignalStopsTheReading) {
  std::thread signal([] {
    std::this_thread::sleep_for(20ms);
    raise(SIGTERM);
  });
  Clock::duration took{};
  read(5s, took);
  signal.join();
  EXPECT_EQ(signals_.endingSignal(), SIGTERM);
  EXPECT_LT(took, 20ms + kSlack);
}

TEST_F(PipeTerminal, TheLineEndingStopsTheReading) {
  put("a");
  close(line_[1]);
  line_[1] = -1;
  Clock::duration took{};
  const ProbeReplies replies = read(5s, took);
  EXPECT_EQ(replies.typed, "a");
  EXPECT_LT(took, kSlack);
}

TEST(StartQueryGiveUp, ALoginOverSshWaitsLonger) {
  const char* const kNames[] = {"SSH_CONNECTION", "SSH_CLIENT", "SSH_TTY"};
  std::string saved[3];
  bool had[3];
  for (int i = 0; i < 3; ++i) {
    const char* value = std::getenv(kNames[i]);
    had[i] = value != nullptr;
    if (had[i]) saved[i] = value;
    unsetenv(kNames[i]);
  }
  EXPECT_EQ(queryGiveUpForThisLogin(), kLocalGiveUp);
  for (const char* name : kNames) {
    setenv(name, "1", 1);
    EXPECT_EQ(queryGiveUpForThisLogin(), kRemoteGiveUp) << name;
    unsetenv(name);
  }
  for (int i = 0; i < 3; ++i) {
    if (had[i]) setenv(kNames[i], saved[i].c_str(), 1);
  }
}

}  // namespace
}  // namespace tvx::platform
