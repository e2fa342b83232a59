/*
 * Collects keystroke bytes in pending_ and hands them on as decoded keys. A caller sleeps in wait,
 * then calls pump, which reads what is ready and decodes it. An unfinished sequence stays in
 * pending_, and lastArrival_ tells both wait and decode when it has been held long enough. A
 * closed or failing input ends in InputClosed.
 */
#include "platform/terminal/terminal_input.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/console.h"
#include "platform/terminal/key_decoder.h"

namespace tvx::platform {

TerminalInput::TerminalInput(int fd, int wakeFd, Clock::duration escapeWait, const WaitClock& clock)
    : fd_(fd), wakeFd_(wakeFd), clock_(clock), escapeWait_(escapeWait), lastArrival_(clock.now()) {}

// Polls with no timeout before each read, so it empties the descriptor without blocking.
bool TerminalInput::readReady() {
  bool arrived = false;
  for (;;) {
    pollfd fds{fd_, POLLIN, 0};
    int ready = poll(&fds, 1, 0);
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) return arrived;
    // Ready without POLLIN means an error or a hang-up with nothing to read.
    if (!(fds.revents & POLLIN)) throw InputClosed{};
    char buffer[256];
    ssize_t n = read(fd_, buffer, sizeof buffer);
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (n <= 0) throw InputClosed{};
    pending_.append(buffer, static_cast<std::size_t>(n));
    arrived = true;
  }
}

bool TerminalInput::decode(const std::function<void(Key)>& deliver) {
  bool any = false;
  // After this much silence the decoder is told that nothing more follows, so a held ESC becomes a
  // key instead of NeedMore.
  const bool quiet = clock_.now() - lastArrival_ >= escapeWait_;
  std::size_t pos = 0;
  while (pos < pending_.size()) {
    std::string_view rest = std::string_view(pending_).substr(pos);
    DecodedKey result = inPaste_ ? decodePasted(rest, !quiet) : decodeKey(rest, !quiet, escape_);
    if (result.status == DecodeStatus::NeedMore) break;
    pos += result.length;
    switch (result.status) {
      case DecodeStatus::Decoded:
        deliver(result.key);
        any = true;
        break;
      case DecodeStatus::PasteBegins:
        inPaste_ = true;
        break;
      case DecodeStatus::PasteEnds:
        inPaste_ = false;
        break;
      default:
        break;
    }
  }
  // Only consumed bytes go; the start of an unfinished sequence stays in front for the next call.
  pending_.erase(0, pos);
  return any;
}

void TerminalInput::typeAhead(std::string_view bytes) {
  if (bytes.empty()) return;
  // These bytes were typed earlier, so they go before what is pending. Restarting the arrival time
  // gives a sequence cut off at their end the full wait.
  pending_.insert(0, bytes);
  lastArrival_ = clock_.now();
}

bool TerminalInput::pump(const std::function<void(Key)>& deliver) {
  if (readReady()) {
    const Clock::time_point now = clock_.now();
    // A paste whose closing bracket never came ends after a long enough gap, so later keys work
    // again. The gap must be measured before lastArrival_ is moved.
    if (inPaste_ && now - lastArrival_ >= kPasteGiveUp) inPaste_ = false;
    lastArrival_ = now;
  }
  return decode(deliver);
}

TerminalInput::Wake TerminalInput::wait(std::optional<Clock::duration> timeout) {
  std::optional<Clock::time_point> until;
  if (timeout) until = clock_.now() + *timeout;
  // A held-back sequence start must be given up in time.
  if (!pending_.empty()) {
    Clock::time_point due = lastArrival_ + escapeWait_;
    if (!until || due < *until) until = due;
  }
  for (;;) {
    std::optional<Clock::duration> left;
    // Worked out anew each round, so an interrupted poll does not lengthen the wait.
    if (until) left = *until - clock_.now();
    pollfd fds[2] = {{fd_, POLLIN, 0}, {wakeFd_, POLLIN, 0}};
    int ready = clock_.poll(fds, 2, left);
    if (ready < 0 && errno == EINTR) continue;
    if (ready < 0) throw InputClosed{};
    if (ready == 0) return Wake::Timeout;
    // A signal goes first when both are ready; the input stays unread for the next call.
    if (fds[1].revents != 0) return Wake::Signal;
    return Wake::Input;
  }
}

bool TerminalInput::thisLoginIsRemote() {
  for (const char* name : {"SSH_CONNECTION", "SSH_CLIENT", "SSH_TTY"}) {
    if (std::getenv(name) != nullptr) return true;
  }
  return false;
}

}  // namespace tvx::platform
