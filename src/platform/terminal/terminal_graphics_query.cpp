#include "platform/terminal/terminal_graphics_query.h"

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <string>
#include <string_view>

#include "platform/terminal/probe_replies.h"
#include "platform/terminal/terminal_input.h"

namespace tvx::platform {
namespace {

// One write, so the answers come back in this order; the device attributes
// come last because every terminal answers them.
constexpr std::string_view kKittyQuery = "\x1B_Gi=31,s=1,v=1,a=q,t=d,f=24;AAAA\x1B\\";
constexpr std::string_view kPictureLimitQuery = "\x1B[?2;4S";
constexpr std::string_view kSizesQuery =
    "\x1B[16t"
    "\x1B[14t"
    "\x1B[18t";
constexpr std::string_view kDeviceAttributesQuery = "\x1B[c";

constexpr auto kAnswerWait = std::chrono::seconds(1);

std::string queryBytes(GraphicsQuery query) {
  std::string bytes;
  if (query == GraphicsQuery::Everything) {
    bytes += kKittyQuery;
    bytes += kPictureLimitQuery;
  }
  bytes += kSizesQuery;
  bytes += kDeviceAttributesQuery;
  return bytes;
}

bool writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// Reads until the device attributes are in, the wait is over, a signal ends
// the program or the terminal goes away.
ProbeReplies readReplies(const TerminalSignals& signals) {
  using Clock = std::chrono::steady_clock;
  auto deadline = Clock::now() + kAnswerWait;
  std::string received;
  ProbeReplies replies;
  while (!replies.deviceAttributesSeen && signals.endingSignal() == 0) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    if (left.count() <= 0) break;
    pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {signals.wakeFd(), POLLIN, 0}};
    int ready = poll(fds, 2, static_cast<int>(left.count()) + 1);
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) break;
    if (fds[1].revents != 0) signals.drain();
    if (fds[0].revents & (POLLERR | POLLHUP | POLLNVAL)) break;
    if (fds[0].revents & POLLIN) {
      char buffer[512];
      ssize_t n = read(STDIN_FILENO, buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      received.append(buffer, static_cast<std::size_t>(n));
      replies = parseProbeReplies(received);
    }
  }
  // Garbage may trail the last answer by a little: it is dropped until the
  // line has been as quiet as the keyboard waits for the rest of a sequence,
  // within the same bound, so that none of it is typed as keys.
  if (replies.deviceAttributesSeen) {
    const auto quiet = TerminalInput::escapeWaitForThisLogin();
    while (dropUntilQuiet(STDIN_FILENO, signals.wakeFd(), quiet, deadline)) {
      signals.drain();
      if (signals.endingSignal() != 0) break;
    }
  }
  return replies;
}

}  // namespace

bool dropUntilQuiet(int fd, int wakeFd, std::chrono::steady_clock::duration quiet,
                    std::chrono::steady_clock::time_point deadline) {
  using Clock = std::chrono::steady_clock;
  auto quietAt = Clock::now() + quiet;
  for (;;) {
    const auto now = Clock::now();
    const auto end = std::min(quietAt, deadline);
    if (now >= end) return false;
    // Rounded up, so that the wait never ends a little early and spins.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(end - now);
    pollfd fds[2] = {{fd, POLLIN, 0}, {wakeFd, POLLIN, 0}};
    const int ready = poll(fds, 2, static_cast<int>(left.count()));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) return false;
    if (fds[1].revents != 0) return true;
    if (!(fds[0].revents & POLLIN)) return false;
    char buffer[512];
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    quietAt = Clock::now() + quiet;
  }
}

GraphicsQuery graphicsQueryFor(std::optional<int> cap) {
  if (!cap) return GraphicsQuery::Everything;
  return *cap == 0 ? GraphicsQuery::Nothing : GraphicsQuery::SizesOnly;
}

GraphicsQueryResult queryTerminalGraphics(const TerminalSignals& signals, GraphicsQuery query) {
  if (query == GraphicsQuery::Nothing) return {};
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) return {};
  termios saved;
  if (tcgetattr(STDIN_FILENO, &saved) != 0) return {};
  termios quiet = saved;
  // Answers must neither wait for a line end nor be echoed onto the screen.
  quiet.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
  quiet.c_cc[VMIN] = 1;
  quiet.c_cc[VTIME] = 0;
  if (tcsetattr(STDIN_FILENO, TCSANOW, &quiet) != 0) return {};
  ProbeReplies replies;
  if (writeAll(STDOUT_FILENO, queryBytes(query))) replies = readReplies(signals);
  tcsetattr(STDIN_FILENO, TCSANOW, &saved);
  return {replies.support};
}

}  // namespace tvx::platform
