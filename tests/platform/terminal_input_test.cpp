/*
 * Checks a TerminalInput that is given, at construction, bytes already read from the keyboard, and
 * then goes on reading from a pipe. Both sources pass through pump, which turns them into keys and
 * holds back an unfinished sequence. wait sleeps until there is input, a signal wake-up or a time
 * limit, and an ESC on hold shortens that sleep.
 */
#include "platform/terminal_input.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string_view>
#include <vector>

#include "platform/console.h"

namespace tvx::platform {
namespace {

using namespace std::chrono_literals;
using Clock = TerminalInput::Clock;

// A keyboard fed through a pipe, and a second pipe standing in for the
// signal wake-up.
class PipeKeyboard : public testing::Test {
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
  void send(std::string_view bytes) {
    ASSERT_EQ(write(keys_[1], bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }
  // The reader sees the end of input only when no write end is open; the -1 marks this one as
  // closed for the destructor.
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
};

TEST_F(PipeKeyboard, TypedAheadBytesComeFirstThenWhatArrives) {
  // One pump must deliver both parts: a and Up (scan code 72) from the constructor's bytes, then b
  // and Enter from the pipe. The other order would swap what the user typed.
  TerminalInput input(keys_[0], wake_[0], "a\x1B[A");
  send("b\r");
  EXPECT_EQ(pump(input), (std::vector<Key>{Key::ordinary('a'), Key::scan(72), Key::ordinary('b'),
                                           Key::ordinary(13)}));
  EXPECT_TRUE(pump(input).empty());
}

TEST_F(PipeKeyboard, SequenceSplitAcrossReadsIsOneKey) {
  TerminalInput input(keys_[0], wake_[0], "");
  // The first three bytes have no final character yet, so they must outlive this pump and join the
  // next two into F10.
  send("\x1B[2");
  EXPECT_TRUE(pump(input).empty());
  send("1~");
  EXPECT_EQ(pump(input), (std::vector<Key>{Key::scan(68)}));
}

TEST_F(PipeKeyboard, LoneEscapeIsDeliveredAfterAShortQuiet) {
  TerminalInput input(keys_[0], wake_[0], "");
  send("\x1B");
  EXPECT_TRUE(pump(input).empty());
  auto start = Clock::now();
  // Asked to wait far longer, the wait ends when the ESC is due.
  EXPECT_EQ(input.wait(5s), TerminalInput::Wake::Timeout);
  auto waited = Clock::now() - start;
  // The lower bound proves that the ESC was held for its full wait, less 5ms because timing starts
  // after the pump; the upper one proves that the 5s asked for was cut short.
  EXPECT_GE(waited, TerminalInput::kLocalEscapeWait - 5ms);
  EXPECT_LT(waited, 1s);
  EXPECT_EQ(pump(input), (std::vector<Key>{Key::ordinary(27)}));
}

TEST_F(PipeKeyboard, WaitSleepsUntilInputSignalOrTimeout) {
  TerminalInput input(keys_[0], wake_[0], "");
  auto start = Clock::now();
  EXPECT_EQ(input.wait(100ms), TerminalInput::Wake::Timeout);
  EXPECT_GE(Clock::now() - start, 100ms);

  send("x");
  EXPECT_EQ(input.wait(5s), TerminalInput::Wake::Input);
  // Emptying the pipe here matters for the last step, where waiting input could otherwise end the
  // wait in place of the signal.
  EXPECT_EQ(pump(input), (std::vector<Key>{Key::ordinary('x')}));

  ASSERT_EQ(write(wake_[1], "!", 1), 1);
  EXPECT_EQ(input.wait(std::nullopt), TerminalInput::Wake::Signal);
}

TEST_F(PipeKeyboard, EndOfInputClosesTheKeyboard) {
  TerminalInput input(keys_[0], wake_[0], "");
  send("q");
  hangUp();
  // The exception must come from the same pump that reads the q, not from a later call.
  EXPECT_THROW(pump(input), InputClosed);
}

}  // namespace
}  // namespace tvx::platform
