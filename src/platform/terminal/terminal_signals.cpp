/*
 * Turns seven signals into flags at file scope plus a byte in a pipe. The constructor opens the
 * pipe before installing the handlers, which write to it, and the destructor restores the old
 * handlers before closing it. A sleeper polls the read end, drains it, then looks at the flags.
 * The ending signal stays set once noted, while the other three flags are cleared as they are
 * taken.
 */
#include "platform/terminal/terminal_signals.h"

#include <fcntl.h>
#include <pthread.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <iterator>
#include <stdexcept>

namespace tvx::platform {
namespace {

constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGWINCH, SIGTSTP, SIGCONT};

volatile std::sig_atomic_t gEndingSignal = 0;
volatile std::sig_atomic_t gResized = 0;
volatile std::sig_atomic_t gStopRequested = 0;
volatile std::sig_atomic_t gContinued = 0;
int gWakePipe[2] = {-1, -1};
bool gHaveModes = false;
termios gStartModes;

void onSignal(int signal) {
  int savedErrno = errno;
  if (signal == SIGWINCH) {
    gResized = 1;
  } else if (signal == SIGTSTP) {
    gStopRequested = 1;
  } else if (signal == SIGCONT) {
    gContinued = 1;
  } else if (gEndingSignal != 0) {
    // The second ending signal need not be the same as the first. It is blocked while its own
    // handler runs, so the raise below stays pending and the default action strikes when this
    // handler returns.
    if (gHaveModes) tcsetattr(STDIN_FILENO, TCSANOW, &gStartModes);
    ::signal(signal, SIG_DFL);
    raise(signal);
  } else {
    gEndingSignal = signal;
  }
  char byte = 1;
  // When the pipe is full this fails at once instead of blocking; the unread bytes already wake
  // the sleeper, so nothing is lost.
  [[maybe_unused]] ssize_t ignored = write(gWakePipe[1], &byte, 1);
  errno = savedErrno;
}

}  // namespace

TerminalSignals::TerminalSignals() {
  if (pipe2(gWakePipe, O_NONBLOCK | O_CLOEXEC) != 0)
    throw std::runtime_error("cannot create a pipe");
  gHaveModes = tcgetattr(STDIN_FILENO, &gStartModes) == 0;
  // A signal an earlier instance took is no business of this one.
  gEndingSignal = 0;
  gResized = 0;
  gStopRequested = 0;
  gContinued = 0;
  struct sigaction action {};
  action.sa_handler = onSignal;
  action.sa_flags = SA_RESTART;
  sigemptyset(&action.sa_mask);
  static_assert(std::size(kSignals) == kCaught);
  for (int i = 0; i < kCaught; ++i) sigaction(kSignals[i], &action, &previous_[i]);
}

TerminalSignals::~TerminalSignals() {
  for (int i = 0; i < kCaught; ++i) sigaction(kSignals[i], &previous_[i], nullptr);
  close(gWakePipe[0]);
  close(gWakePipe[1]);
  gWakePipe[0] = gWakePipe[1] = -1;
}

int TerminalSignals::wakeFd() const { return gWakePipe[0]; }

// Call this before reading the flags: a signal arriving in between then leaves a fresh byte, and
// the next poll wakes.
void TerminalSignals::drain() const {
  char buffer[64];
  while (read(gWakePipe[0], buffer, sizeof buffer) > 0) {
  }
}

int TerminalSignals::endingSignal() const { return gEndingSignal; }

const volatile std::sig_atomic_t* TerminalSignals::endingFlag() const { return &gEndingSignal; }

namespace {

bool take(volatile std::sig_atomic_t& flag) {
  if (flag == 0) return false;
  // Cleared before the caller acts, so a later signal is reported again; several before one call
  // count as one.
  flag = 0;
  return true;
}

}  // namespace

bool TerminalSignals::takeResize() const { return take(gResized); }

bool TerminalSignals::takeStopRequest() const { return take(gStopRequested); }

bool TerminalSignals::takeContinued() const { return take(gContinued); }

void TerminalSignals::stopNow() const {
  struct sigaction ours {};
  struct sigaction plain {};
  plain.sa_handler = SIG_DFL;
  sigemptyset(&plain.sa_mask);
  sigaction(SIGTSTP, &plain, &ours);
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, SIGTSTP);
  sigset_t before;
  // Unblocked so that the raise stops the process here, not at some later point.
  pthread_sigmask(SIG_UNBLOCK, &stop, &before);
  raise(SIGTSTP);
  pthread_sigmask(SIG_SETMASK, &before, nullptr);
  sigaction(SIGTSTP, &ours, nullptr);
}

}  // namespace tvx::platform
