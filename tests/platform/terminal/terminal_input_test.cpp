/*
 * Feeds raw terminal bytes to TerminalInput through a pipe and checks which keys come out and
 * when. Each keyboard test builds its input on the read ends of two pipes, writes with send(),
 * then collects decoded keys with pump(), which returns at once when nothing is complete.
 * Unfinished sequences stay inside the input between pumps, until more bytes complete them or a
 * quiet time gives them up. wait() only sleeps and reports why it woke; the keys still have to be
 * pumped afterwards. Tests needing long quiet pass clock_, and must then measure time on it as
 * well.
 */
#include "platform/terminal/terminal_input.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/console.h"
#include "support/wait_clocks.h"

namespace tvx::platform {
namespace {

using namespace std::chrono_literals;
using Clock = TerminalInput::Clock;

// A keyboard fed through a pipe, and a second pipe standing in for the
// signal wake-up.
class PipeKeyboard : public ::testing::Test {
 protected:
  PipeKeyboard() {
    EXPECT_EQ(pipe(keys_), 0);
    EXPECT_EQ(pipe(wake_), 0);
  }
  ~PipeKeyboard() override {
    for (int fd : {keys_[0], keys_[1], wake_[0], wake_[1]}) {
      if (fd >= 0) close(fd);
    }
  }
  // The ASSERT leaves only this helper when a write falls short; the calling test goes on.
  void send(std::string_view bytes) {
    ASSERT_EQ(write(keys_[1], bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }
  // Closing the only write end gives the reader end of file once the buffer is empty. The -1 keeps
  // the destructor from closing the descriptor twice.
  void hangUp() {
    close(keys_[1]);
    keys_[1] = -1;
  }
  std::vector<Key> pump(TerminalInput& input) {
    std::vector<Key> got;
    input.pump([&](Key k) { got.push_back(k); });
    return got;
  }

  int keys_[2] = {-1, -1};
  int wake_[2] = {-1, -1};
  // For the tests that would wait for seconds of quiet.
  tvx::testing::LeapingClock clock_;
};

TEST_F(PipeKeyboard, KeysComeInTheOrderTheyArrive) {
  TerminalInput input(keys_[0], wake_[0]);
  send("a\x1B[A");
  send("b\r");
  EXPECT_EQ(pump(input), (std::vector<Key>{Key::ordinary('a'), Key::scan(72), Key::ordinary('b'),
                                           Key::ordinary(13)}));
  EXPECT_TRUE(pump(input).empty());
}

TEST_F(PipeKeyboard, SequenceSplitAcrossReadsIsOneKey) {
  TerminalInput input(keys_[0], wake_[0]);
  send("\x1B[2");
  EXPECT_TRUE(pump(input).empty());
  send("1~");
  EXPECT_EQ(pump(input), (std::vector<Key>{Key::scan(68)}));
}

TEST_F(PipeKeyboard, LoneEscapeIsDeliveredAfterAShortQuiet) {
  TerminalInput input(keys_[0], wake_[0]);
  send("\x1B");
  EXPECT_TRUE(pump(input).empty());
  // The ESC's quiet began at the pump above, slightly before this start, hence the 5ms allowance
  // in the lower bound.
  auto start = Clock::now();
  // Asked to wait far longer, the wait ends when the ESC is due.
  EXPECT_EQ(input.wait(5s), TerminalInput::Wake::Timeout);
  auto waited = Clock::now() - start;
  EXPECT_GE(waited, TerminalInput::kLocalEscapeWait - 5ms);
  EXPECT_LT(waited, 1s);
  EXPECT_EQ(pump(input), (std::vector<Key>{Key::ordinary(27)}));
}

TEST_F(PipeKeyboard, WaitSleepsUntilInputSignalOrTimeout) {
  TerminalInput input(keys_[0], wake_[0]);
  auto start = Clock::now();
  EXPECT_EQ(input.wait(100ms), TerminalInput::Wake::Timeout);
  EXPECT_GE(Clock::now() - start, 100ms);

  send("x");
  EXPECT_EQ(input.wait(5s), TerminalInput::Wake::Input);
  EXPECT_EQ(pump(input), (std::vector<Key>{Key::ordinary('x')}));

  // With no timeout given, only the byte in the wake pipe can end this wait; if it went unnoticed,
  // the test would hang.
  ASSERT_EQ(write(wake_[1], "!", 1), 1);
  EXPECT_EQ(input.wait(std::nullopt), TerminalInput::Wake::Signal);
}

TEST_F(PipeKeyboard, EndOfInputClosesTheKeyboard) {
  TerminalInput input(keys_[0], wake_[0]);
  send("q");
  // The q is still buffered when the line ends, yet the same pump that meets the end must throw.
  hangUp();
  EXPECT_THROW(pump(input), InputClosed);
}

// A sequence split anywhere by a pause shorter than the escape wait is one
// key; a longer pause gives up the start: the ESC (or the Alt key it
// started) comes out in time, and the intended key does not.
TEST_F(PipeKeyboard, SplitSequenceIsOneKeyOnlyWithinTheEscapeWait) {
  // Alt-D is written as two literals because \x1B followed directly by d would be read as one
  // longer hex escape.
  const struct {
    const char* bytes;
    Key key;
  } kSequences[] = {
      {"\x1B[1;5D", Key::scan(115)},   // Ctrl-Left
      {"\x1B[21~", Key::scan(68)},     // F10
      {"\x1BO2P", Key::scan(84)},      // Shift-F1
      {"\x1B\x1B[A", Key::scan(152)},  // Alt-Up
      {"\x1B"
       "d",
       Key::scan(32)},  // Alt-D
  };
  for (bool remote : {false, true}) {
    const auto escapeWait = TerminalInput::escapeWaitFor(remote);
    for (const auto& s : kSequences) {
      const std::string bytes = s.bytes;
      // Both parts are never empty: the five bytes of F10 are cut after 1, 2, 3 and 4.
      for (std::size_t cut = 1; cut < bytes.size(); ++cut) {
        SCOPED_TRACE(::testing::PrintToString(bytes) + " cut after " + std::to_string(cut) +
                     (remote ? " (remote)" : ""));
        {
          TerminalInput input(keys_[0], wake_[0], escapeWait, clock_);
          send(bytes.substr(0, cut));
          EXPECT_TRUE(pump(input).empty());
          // Well inside the wait, and the wait does not end before it.
          EXPECT_EQ(input.wait(escapeWait / 3), TerminalInput::Wake::Timeout);
          send(bytes.substr(cut));
          EXPECT_EQ(pump(input), std::vector<Key>{s.key});
        }
        {
          TerminalInput input(keys_[0], wake_[0], escapeWait, clock_);
          send(bytes.substr(0, cut));
          EXPECT_TRUE(pump(input).empty());
          const auto start = clock_.now();
          EXPECT_EQ(input.wait(5s), TerminalInput::Wake::Timeout);
          const auto waited = clock_.now() - start;
          EXPECT_GE(waited, escapeWait - 5ms);
          EXPECT_LT(waited, escapeWait + 250ms);
          std::vector<Key> early = pump(input);
          ASSERT_FALSE(early.empty());
          // After one byte only the ESC itself has arrived; later cuts may give an Alt key
          // instead.
          if (cut == 1) {
            EXPECT_EQ(early.front(), Key::ordinary(27));
          }
          send(bytes.substr(cut));
          std::vector<Key> late = pump(input);
          // Early and late keys are joined so that a late completion would show. Alt-D cut after 1
          // starts with key 27, so it cannot equal the single key scan(32).
          early.insert(early.end(), late.begin(), late.end());
          EXPECT_NE(early, std::vector<Key>{s.key});
        }
      }
    }
  }
}

TEST_F(PipeKeyboard, RemoteTerminalsGetALongerEscapeWait) {
  EXPECT_GE(TerminalInput::escapeWaitFor(false), 100ms);
  EXPECT_LE(TerminalInput::escapeWaitFor(false), 150ms);
  EXPECT_GT(TerminalInput::escapeWaitFor(true), TerminalInput::escapeWaitFor(false));
  EXPECT_LE(TerminalInput::escapeWaitFor(true), 500ms);
}

TEST_F(PipeKeyboard, BracketedPasteIsTextAndEndsWithItsBracket) {
  TerminalInput input(keys_[0], wake_[0]);
  // Within the brackets the F10 sequence and the line break give no keys. The closing bracket is
  // itself split: the 1~ sent next completes it, and F10 and Enter count as keys again.
  send("\x1B[200~ab\x1B[21~\r\n\x1B[20");
  EXPECT_EQ(pump(input),
            (std::vector<Key>{Key::ordinary('a').fromPaste(), Key::ordinary('b').fromPaste()}));
  send("1~\x1B[21~\r");
  EXPECT_EQ(pump(input), (std::vector<Key>{Key::scan(68), Key::ordinary(13)}));
}

TEST_F(PipeKeyboard, APasteWhoseEndNeverComesIsOverAfterASecondOfQuiet) {
  TerminalInput input(keys_[0], wake_[0], TerminalInput::kLocalEscapeWait, clock_);
  send("\x1B[200~x\x1B[A");
  EXPECT_EQ(pump(input), (std::vector<Key>{Key::ordinary('x').fromPaste()}));
  // No wait is needed: the next pump sees the elapsed time, so the same Up sequence that the paste
  // swallowed now arrives as scan(72).
  clock_.pass(TerminalInput::kPasteGiveUp + 100ms);
  send("\x1B[A");
  EXPECT_EQ(pump(input), (std::vector<Key>{Key::scan(72)}));
}

}  // namespace
}  // namespace tvx::platform
