#pragma once
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/key.h"
#include "platform/waiting.h"

namespace tvx::platform {

// The keyboard side of the terminal: raw bytes from a file descriptor,
// decoded into keys. An escape sequence that has only partly arrived is held
// back until the rest comes or the terminal stays quiet for the escape wait;
// then a lone ESC is the ESC key. Text the terminal brackets as pasted is
// taken as characters only (see decodePasted); a paste whose end never comes
// is over once the terminal has been quiet for kPasteGiveUp.
class TerminalInput {
 public:
  using Clock = WaitClock::Clock;
  // Long enough for a sequence that a slow link splits, short enough that a
  // lone ESC does not seem to lag. Over a remote login the pieces of a
  // sequence can come further apart.
  static constexpr auto kLocalEscapeWait = std::chrono::milliseconds(100);
  static constexpr auto kRemoteEscapeWait = std::chrono::milliseconds(300);
  static constexpr auto kPasteGiveUp = std::chrono::seconds(1);

  // The escape wait for a terminal that is remote (reached over ssh) or not.
  static constexpr Clock::duration escapeWaitFor(bool remote) {
    return remote ? Clock::duration(kRemoteEscapeWait) : Clock::duration(kLocalEscapeWait);
  }
  // Whether this login is over ssh (SSH_CONNECTION, SSH_CLIENT or SSH_TTY).
  static bool thisLoginIsRemote();
  // The escape wait for this login: a login over ssh gets the remote one.
  static Clock::duration escapeWaitForThisLogin() { return escapeWaitFor(thisLoginIsRemote()); }

  enum class Wake { Input, Signal, Timeout };

  // How an ESC before another key is read from now on (see decodeKey).
  void setEscapeKey(EscapeKey escape) { escape_ = escape; }

  // The escape wait and the paste's quiet are measured on `clock`, which
  // must outlive this.
  TerminalInput(int fd, int wakeFd, Clock::duration escapeWait = kLocalEscapeWait,
                const WaitClock& clock = steadyClock());

  // Reads whatever the terminal has ready, without blocking, and hands every
  // complete key to `deliver`; returns whether there was any. Throws
  // InputClosed when the terminal is gone (end of file, read error, hang-up).
  bool pump(const std::function<void(Key)>& deliver);

  // Bytes typed before the keyboard was read (while the terminal was being
  // asked about itself): decoded first, as if they had just arrived, at the
  // next pump().
  void typeAhead(std::string_view bytes);

  // Sleeps in poll() until the terminal has bytes, the wake descriptor is
  // readable, or `timeout` passes (forever when empty). Never waits past
  // the moment a held-back ESC is due.
  Wake wait(std::optional<Clock::duration> timeout);

 private:
  bool readReady();
  bool decode(const std::function<void(Key)>& deliver);

  int fd_;
  int wakeFd_;
  const WaitClock& clock_;
  Clock::duration escapeWait_;
  std::string pending_;
  Clock::time_point lastArrival_;
  bool inPaste_ = false;
  EscapeKey escape_ = EscapeKey::MayStartAlt;
};

}  // namespace tvx::platform
