/*
 * Raises real signals in the test process and checks that TerminalSignals notes them and makes a
 * descriptor readable, so that a sleeping poll wakes. The handlers are in place only while the
 * object lives, so each test makes its own.
 */
#include "platform/terminal_signals.h"

#include <gtest/gtest.h>
#include <poll.h>

#include <cstdlib>

namespace tvx::platform {
namespace {

// A zero timeout makes poll look once and return, so a missing wake-up fails the test and does not
// hang it.
bool readable(int fd) {
  pollfd p{fd, POLLIN, 0};
  return poll(&p, 1, 0) == 1;
}

TEST(TerminalSignals, SignalsAreNotedAndWakeTheSleeper) {
  TerminalSignals signals;
  EXPECT_FALSE(readable(signals.wakeFd()));

  raise(SIGWINCH);
  EXPECT_TRUE(readable(signals.wakeFd()));
  EXPECT_TRUE(signals.takeResize());
  // Taking the resize also clears it, so one SIGWINCH is reported once. The wake-up is emptied
  // separately, by drain.
  EXPECT_FALSE(signals.takeResize());
  signals.drain();
  EXPECT_FALSE(readable(signals.wakeFd()));

  EXPECT_EQ(signals.endingSignal(), 0);
  raise(SIGTERM);
  EXPECT_EQ(signals.endingSignal(), SIGTERM);
  EXPECT_TRUE(readable(signals.wakeFd()));
}

// Ctrl-\ ends the program like Ctrl-C: noted, so the terminal is given back
// first, not a core dump on the program's screen.
TEST(TerminalSignals, QuitIsAnEndingSignalToo) {
  TerminalSignals signals;
  raise(SIGQUIT);
  EXPECT_EQ(signals.endingSignal(), SIGQUIT);
  EXPECT_TRUE(readable(signals.wakeFd()));
}

TEST(TerminalSignals, PreviousHandlersComeBack) {
  { TerminalSignals signals; }
  for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGWINCH}) {
    struct sigaction now {};
    // With a null new action sigaction only reads the current one. SIG_DFL is right as long as the
    // test program started with default handling.
    sigaction(sig, nullptr, &now);
    EXPECT_EQ(now.sa_handler, SIG_DFL) << "signal " << sig;
  }
}

TEST(TerminalSignalsDeathTest, SecondEndingSignalEndsTheProcessAtOnce) {
  // This runs in a child process. The first SIGINT is only noted; if the second were too, the
  // child would reach exit(0) and fail the expectation.
  EXPECT_EXIT(
      {
        TerminalSignals signals;
        raise(SIGINT);
        raise(SIGINT);
        std::exit(0);
      },
      testing::KilledBySignal(SIGINT), "");
}

}  // namespace
}  // namespace tvx::platform
