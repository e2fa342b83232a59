#include "platform/devices/printer_device_channel.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "platform/console.h"
#include "platform/terminal/terminal_signals.h"
#include "support/stalled_pty.h"

namespace tvx::platform {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using tvx::testing::TestPty;

std::unique_ptr<PrinterDeviceChannel> openLine(const TestPty& pty, const TerminalSignals* signals,
                                               std::chrono::milliseconds patience) {
  int fd = ::open(pty.path().c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) throw std::runtime_error("cannot open " + pty.path());
  return std::make_unique<PrinterDeviceChannel>(fd, signals, patience);
}

// 0, or the error number of the first write or close that failed.
int print(OutputChannel& printer, const std::string& text) {
  try {
    printer.write(text);
    printer.close();
  } catch (const DeviceError& e) {
    return e.number;
  }
  return 0;
}

const std::string kPage(8192, 'x');

TEST(PrinterDeviceChannel, APrinterThatTakesNothingTimesOutWithError24) {
  TestPty pty;
  pty.stall();
  auto printer = openLine(pty, nullptr, 400ms);
  const auto start = Clock::now();
  EXPECT_EQ(print(*printer, kPage), 24);
  const auto waited = Clock::now() - start;
  EXPECT_GE(waited, 400ms);
  EXPECT_LT(waited, 3s);
}

TEST(PrinterDeviceChannel, WhatAStalledPrinterHasNotTakenIsDroppedWhenTheTableIsGivenUp) {
  TestPty pty;
  pty.stall();
  {
    auto printer = openLine(pty, nullptr, 200ms);
    EXPECT_EQ(print(*printer, kPage), 24);
    printer->abandon();
  }
  // Nothing is left waiting on the line that the printer would print later
  // (and that a serial line's close would wait for); only the 4 kB the
  // printer's side had already taken into its own read buffer remain.
  std::size_t left = 0;
  while (std::size_t n = pty.read(65536, 100ms).size()) left += n;
  EXPECT_LE(left, 4096u);
}

TEST(PrinterDeviceChannel, ASlowPrinterIsWaitedForAsLongAsItKeepsTakingData) {
  TestPty pty;
  std::string text;
  for (int i = 0; text.size() < 64 * 1024; ++i) text += "row " + std::to_string(i) + "\r\n";
  std::atomic<bool> done = false;
  std::string received;
  // A pause of 100 ms between reads: well within the patience each time,
  // though the whole text takes longer than the patience (a pty passes
  // about 4 kB a read).
  std::thread reader([&] {
    while (!done || received.size() < text.size()) {
      std::this_thread::sleep_for(100ms);
      std::string got = pty.read(16 * 1024, 0ms);
      if (got.empty() && done) break;
      received += got;
    }
  });
  auto printer = openLine(pty, nullptr, 400ms);
  const auto start = Clock::now();
  int result = print(*printer, text);
  const auto took = Clock::now() - start;
  done = true;
  reader.join();
  EXPECT_EQ(result, 0);
  EXPECT_GT(took, 600ms);
  EXPECT_EQ(received, text);
}

// Exits 0 when the signal, sent while the write waits for a stalled
// printer, ends the wait within a second; 1 when it ends too late, 2 when
// the wait ends some other way.
[[noreturn]] void interruptAStalledWrite(int signal) {
  TestPty pty;
  pty.stall();
  TerminalSignals signals;
  auto printer = openLine(pty, &signals, 10s);
  std::thread sender([signal] {
    std::this_thread::sleep_for(200ms);
    ::kill(::getpid(), signal);
  });
  const auto start = Clock::now();
  int status = 2;
  try {
    print(*printer, kPage);
  } catch (const InputClosed&) {
    status = Clock::now() - start < 1200ms ? 0 : 1;
  }
  sender.join();
  std::_Exit(status);
}

// Only the first ending signal of a process is answered this way, so each
// runs in a process of its own.
TEST(PrinterDeviceChannelDeathTest, AnEndingSignalEndsAWaitForAStalledPrinterAtOnce) {
  for (int signal : {SIGINT, SIGTERM, SIGHUP})
    EXPECT_EXIT(interruptAStalledWrite(signal), ::testing::ExitedWithCode(0), "") << signal;
}

TEST(PrinterDeviceChannel, APrinterThatGoesAwayIsAFailureNotAWait) {
  TestPty pty;
  pty.stall();
  auto printer = openLine(pty, nullptr, 10s);
  std::thread unplug([&] {
    std::this_thread::sleep_for(200ms);
    pty.closeMaster();
  });
  const auto start = Clock::now();
  int number = print(*printer, kPage);
  const auto waited = Clock::now() - start;
  unplug.join();
  EXPECT_NE(number, 0);
  EXPECT_NE(number, 24);
  EXPECT_LT(waited, 3s);
}

}  // namespace
}  // namespace tvx::platform
