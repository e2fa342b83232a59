#include "platform/terminal/terminal_signals.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

namespace tvx::platform {
namespace {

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

// Ctrl-Z does not stop the process behind the program's back: it is noted,
// so the terminal can be given back first; the going on is noted too.
TEST(TerminalSignals, StopRequestAndContinuationAreNoted) {
  TerminalSignals signals;
  raise(SIGTSTP);
  EXPECT_TRUE(readable(signals.wakeFd()));
  EXPECT_TRUE(signals.takeStopRequest());
  EXPECT_FALSE(signals.takeStopRequest());
  EXPECT_FALSE(signals.takeContinued());
  signals.drain();
  raise(SIGCONT);
  EXPECT_TRUE(readable(signals.wakeFd()));
  EXPECT_TRUE(signals.takeContinued());
  EXPECT_FALSE(signals.takeContinued());
  EXPECT_EQ(signals.endingSignal(), 0);
}

// stopNow() stops the process as Ctrl-Z would and returns when it is let go
// on, with Ctrl-Z caught again afterwards.
TEST(TerminalSignals, StopNowStopsUntilContinued) {
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // A group of its own whose parent is outside it: the kernel drops a stop
    // sent into a group that no shell could continue.
    setpgid(0, 0);
    TerminalSignals signals;
    signals.stopNow();
    const bool continued = signals.takeContinued();
    raise(SIGTSTP);
    _exit(continued && signals.takeStopRequest() ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, WUNTRACED), child);
  EXPECT_TRUE(WIFSTOPPED(status));
  EXPECT_EQ(WSTOPSIG(status), SIGTSTP);
  kill(child, SIGCONT);
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST(TerminalSignals, PreviousHandlersComeBack) {
  { TerminalSignals signals; }
  for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGWINCH, SIGTSTP, SIGCONT}) {
    struct sigaction now {};
    sigaction(sig, nullptr, &now);
    EXPECT_EQ(now.sa_handler, SIG_DFL) << "signal " << sig;
  }
}

TEST(TerminalSignalsDeathTest, SecondEndingSignalEndsTheProcessAtOnce) {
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
