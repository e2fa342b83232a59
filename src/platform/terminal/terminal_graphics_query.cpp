/*
 * Asks the terminal about its graphics on standard output and gathers the answers from standard
 * input within a time limit. queryTerminalGraphics sends all requests together, then
 * readQueryReplies polls, collects bytes and has them parsed until the device attributes appear.
 * Bytes that are no answer travel back beside the results as typed input.
 */
#include "platform/terminal/terminal_graphics_query.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <string>
#include <string_view>
#include <utility>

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

// The device attributes are requested in either case, since their answer is what ends the wait in
// readQueryReplies.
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

// A terminal may accept only part of the bytes, so the rest is sent in further rounds; an
// interrupted write is simply repeated.
bool writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

}  // namespace

ProbeReplies readQueryReplies(int fd, const TerminalSignals& signals,
                              std::chrono::steady_clock::duration giveUp) {
  using Clock = std::chrono::steady_clock;
  // One deadline covers the whole exchange, so bytes trickling in or signals cannot prolong it.
  const auto deadline = Clock::now() + giveUp;
  std::string received;
  ProbeReplies replies;
  while (!replies.deviceAttributesSeen && signals.endingSignal() == 0) {
    const auto now = Clock::now();
    if (now >= deadline) break;
    // Rounded up, so that the wait never ends a little early and spins.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - now);
    pollfd fds[2] = {{fd, POLLIN, 0}, {signals.wakeFd(), POLLIN, 0}};
    const int ready = poll(fds, 2, static_cast<int>(left.count()));
    // Going round again checks for an ending signal and the deadline before the next sleep.
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) break;
    if (fds[1].revents != 0) signals.drain();
    if (fds[0].revents & POLLIN) {
      char buffer[512];
      const ssize_t n = read(fd, buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      received.append(buffer, static_cast<std::size_t>(n));
      // An answer may be split between reads, so everything received is parsed again from the
      // start. The result replaces the earlier one, which keeps typed bytes from being counted
      // twice.
      replies = parseProbeReplies(received);
    } else if (fds[0].revents & (POLLERR | POLLHUP | POLLNVAL)) {
      break;
    }
  }
  if (!replies.deviceAttributesSeen) replies = parseProbeReplies(received);
  return replies;
}

std::chrono::steady_clock::duration queryGiveUpForThisLogin() {
  return TerminalInput::thisLoginIsRemote() ? kRemoteGiveUp : kLocalGiveUp;
}

GraphicsQuery graphicsQueryFor(std::optional<int> cap) {
  if (!cap) return GraphicsQuery::Everything;
  return *cap == 0 ? GraphicsQuery::Nothing : GraphicsQuery::SizesOnly;
}

GraphicsQueryResult queryTerminalGraphics(const TerminalSignals& signals, GraphicsQuery query) {
  if (query == GraphicsQuery::Nothing) return {};
  // With either end redirected, the requests would land in a file or the reading would eat piped
  // input. These early returns come before any read, so no typed byte is lost.
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) return {};
  if (!writeAll(STDOUT_FILENO, queryBytes(query))) return {};
  ProbeReplies replies = readQueryReplies(STDIN_FILENO, signals, queryGiveUpForThisLogin());
  return {replies.support, std::move(replies.typed)};
}

}  // namespace tvx::platform
