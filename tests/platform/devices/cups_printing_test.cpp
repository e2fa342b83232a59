#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "platform/console.h"
#include "platform/devices/cups_print_job.h"
#include "platform/devices/system_devices.h"
#include "platform/terminal/terminal_signals.h"
#include "support/print_service.h"
#include "support/silent_listener.h"
#include "support/stalling_relay.h"
#include "support/temp_dir.h"
#include "support/wait_clocks.h"

namespace tvx::platform {
namespace {

using tvx::testing::PrintService;
using tvx::testing::ScopedEnv;

// A few lines the way a table reaches the printer: code page 437 with
// CR LF line ends and a closing form feed.
const std::string kTable =
    "\xDA\xC4\xC4\xBF\r\n"
    "\xB3 \xE9Z1 = 75.0\xF8  \xE7 = 90\xF8 \xB3\r\n"
    "\xC0\xC4\xC4\xD9\r\n"
    "  \xE0   \xE1   V\xED\xED   \xF1 5%  I\xFD\r\n"
    "\x0C";
const std::string kTableUtf8 =
    "\xE2\x94\x8C\xE2\x94\x80\xE2\x94\x80\xE2\x94\x90\r\n"
    "\xE2\x94\x82 \xCE\x98Z1 = 75.0\xC2\xB0  \xCF\x84 = 90\xC2\xB0 \xE2\x94\x82\r\n"
    "\xE2\x94\x94\xE2\x94\x80\xE2\x94\x80\xE2\x94\x98\r\n"
    "  \xCE\xB1   \xC3\x9F   V\xCF\x86\xCF\x86   \xC2\xB1 5%  I\xC2\xB2\r\n"
    "\x0C";

// The queue's text filter ejects the last page itself.
const std::string kTableUtf8Job = kTableUtf8.substr(0, kTableUtf8.size() - 1);
const std::string kJobTitle = "TVX M1 phase units 12-23-2026";

int openErrorNumber(int port) {
  SystemDevices devices{PrinterSettings::fromEnvironment()};
  try {
    devices.openPrinter(port, kJobTitle);
  } catch (const DeviceError& e) {
    return e.number;
  }
  return 0;
}

// 0, or the error number of a write or the close.
int print(OutputChannel& job, const std::vector<std::string>& pieces) {
  try {
    for (const std::string& piece : pieces) job.write(piece);
    job.close();
  } catch (const DeviceError& e) {
    return e.number;
  }
  return 0;
}

// 0, or the error number of the open, a write or the close.
int print(int port, const std::vector<std::string>& pieces) {
  SystemDevices devices{PrinterSettings::fromEnvironment()};
  try {
    return print(*devices.openPrinter(port, kJobTitle), pieces);
  } catch (const DeviceError& e) {
    return e.number;
  }
}

class CupsPrinting : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!service.started()) GTEST_SKIP() << service.whyNot();
  }
  void TearDown() override {
    if (HasFailure() && service.started()) std::cerr << "cupsd error_log:\n" << service.errorLog();
  }

  ScopedEnv lpt1{"TVXTEST_LPT1", "tvx_ready"};
  ScopedEnv lpt2{"TVXTEST_LPT2", nullptr};
  ScopedEnv encoding{"TVXTEST_PRINTER_ENCODING", nullptr};
  ScopedEnv lpt1Encoding{"TVXTEST_LPT1_ENCODING", nullptr};
  ScopedEnv lpt2Encoding{"TVXTEST_LPT2_ENCODING", nullptr};
  ScopedEnv lpdest{"LPDEST", nullptr};
  ScopedEnv printer{"PRINTER", nullptr};
  PrintService service;
};

TEST_F(CupsPrinting, ATablePrintsAsUtf8TextByteForByteWithoutTheClosingFormFeed) {
  // Larger than one send, so the document really streams; the form feeds
  // between the tables stay.
  std::string many;
  for (int i = 0; i < 400; ++i) many += kTable;
  ASSERT_EQ(print(1, {kTable.substr(0, 7), kTable.substr(7), many}), 0);
  ASSERT_EQ(service.finishedJobs("tvx_ready", 1), std::vector{IPP_JSTATE_COMPLETED});
  std::string expected;
  for (int i = 0; i < 400; ++i) expected += kTableUtf8;
  expected += kTableUtf8Job;
  EXPECT_EQ(service.printed("tvx_ready"), expected);
}

TEST_F(CupsPrinting, WithoutASettingLpt1IsTheDefaultDestination) {
  ScopedEnv unset{"TVXTEST_LPT1", nullptr};
  ASSERT_EQ(print(1, {kTable}), 0);
  ASSERT_EQ(service.finishedJobs("tvx_ready", 1), std::vector{IPP_JSTATE_COMPLETED});
  EXPECT_EQ(service.printed("tvx_ready"), kTableUtf8Job);
}

TEST_F(CupsPrinting, ACodePage437PrinterGetsTheRawBytes) {
  ScopedEnv second{"TVXTEST_LPT2", "tvx_ready"};
  ScopedEnv raw{"TVXTEST_PRINTER_ENCODING", "cp437"};
  ASSERT_EQ(print(2, {kTable}), 0);
  ASSERT_EQ(service.finishedJobs("tvx_ready", 1), std::vector{IPP_JSTATE_COMPLETED});
  EXPECT_EQ(service.printed("tvx_ready"), kTable);
}

TEST_F(CupsPrinting, QueuesThatWouldNotPrintAreRefusedBeforeAJobIsMade) {
  const struct {
    const char* queue;
    int number;
  } cases[] = {{"tvx_stopped", 25}, {"tvx_rejecting", 25}, {"tvx_missing", 68}};
  for (const auto& c : cases) {
    ScopedEnv queue{"TVXTEST_LPT2", c.queue};
    EXPECT_EQ(openErrorNumber(2), c.number) << c.queue;
    EXPECT_TRUE(service.jobStates(c.queue).empty()) << c.queue;
  }
}

TEST_F(CupsPrinting, AnAbandonedTableCancelsItsJobAndPrintsNothing) {
  SystemDevices devices{PrinterSettings::fromEnvironment()};
  auto job = devices.openPrinter(1, kJobTitle);
  job->write(kTable);
  job->abandon();
  ASSERT_EQ(service.finishedJobs("tvx_ready", 1), std::vector{IPP_JSTATE_CANCELED});
  EXPECT_EQ(service.printed("tvx_ready"), "");
}

TEST_F(CupsPrinting, APrintServiceThatGoesAwayMidTableMakesThePrinterUnavailable) {
  SystemDevices devices{PrinterSettings::fromEnvironment()};
  auto longTable = devices.openPrinter(1, kJobTitle);
  auto shortTable = devices.openPrinter(1, kJobTitle);
  longTable->write(kTable);
  shortTable->write(kTable);
  service.stop();
  EXPECT_EQ(print(*longTable, {std::string(100000, 'x')}), 68);
  EXPECT_EQ(print(*shortTable, {"x"}), 68);
}

TEST_F(CupsPrinting, AServiceThatGoesSilentOnTheDocumentFailsWithinThePatienceAndCancelsTheJob) {
  const std::string direct = std::getenv("CUPS_SERVER");
  const int port = std::stoi(direct.substr(direct.rfind(':') + 1));
  // The seconds of patience in a quarter of the time, once the job is made.
  tvx::testing::FastClock clock;
  int number = 0;
  std::chrono::steady_clock::duration took{};
  {
    tvx::testing::StallingRelay relay(port);
    ScopedEnv throughRelay{"CUPS_SERVER", relay.server().c_str()};
    cupsSetServer(nullptr);
    {
      SystemDevices devices{PrinterSettings::fromEnvironment(), {}, {}, clock};
      // From the first byte of the document on. Making the job takes the
      // service's real time to answer (and the client library's own second
      // of waiting for it to take the document), which a hurried clock
      // would count over and over or not give it.
      std::chrono::steady_clock::time_point start{};
      try {
        auto job = devices.openPrinter(1, kJobTitle);
        clock.hurry(4);
        start = clock.now();
        number = print(*job, {kTable});
      } catch (const DeviceError& e) {
        number = -e.number;
      }
      took = clock.now() - start;
    }
    EXPECT_TRUE(relay.stalled());
  }
  cupsSetServer(nullptr);
  EXPECT_EQ(number, 68);
  // The patience (10 s) and a little, not a second patience for the cancel.
  EXPECT_LT(took, std::chrono::seconds(13));
  EXPECT_EQ(service.finishedJobs("tvx_ready", 1), std::vector{IPP_JSTATE_CANCELED});
}

TEST(CupsPrintingWithoutService, NoPrintServiceMeansTheDeviceIsUnavailable) {
  // A loopback port that was free a moment ago: nothing answers there.
  int probe = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  ASSERT_EQ(::bind(probe, reinterpret_cast<sockaddr*>(&address), length), 0);
  ASSERT_EQ(::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length), 0);
  ::close(probe);
  const std::string server = "127.0.0.1:" + std::to_string(ntohs(address.sin_port));

  ScopedEnv cupsServer{"CUPS_SERVER", server.c_str()};
  ScopedEnv lpt1{"TVXTEST_LPT1", nullptr};
  ScopedEnv lpt2{"TVXTEST_LPT2", "office"};
  cupsSetServer(nullptr);
  EXPECT_EQ(openErrorNumber(1), 68);
  EXPECT_EQ(openErrorNumber(2), 68);
  cupsSetServer(nullptr);
}

// Exits 0 when SIGTERM, sent while a print job waits for the print service
// at `server`, ends the wait within two seconds (the client library
// first waits a second of its own for an answer); 1 when too late, 2 when
// the wait ends some other way.
[[noreturn]] void interruptAWaitForTheService(const std::string& server) {
  ::setenv("CUPS_SERVER", server.c_str(), 1);
  TerminalSignals signals;
  std::thread sender([] {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    ::kill(::getpid(), SIGTERM);
  });
  const auto start = std::chrono::steady_clock::now();
  int status = 2;
  try {
    startPrintJob("office", PrintEncoding::Utf8, kJobTitle, &signals);
  } catch (const InputClosed&) {
    status = std::chrono::steady_clock::now() - start < std::chrono::seconds(2) ? 0 : 1;
  } catch (const DeviceError&) {
  }
  sender.join();
  std::_Exit(status);
}

TEST(CupsPrintingDeathTest, AnEndingSignalEndsAWaitForThePrintServiceAtOnce) {
  // A service that takes the connection and never answers a request.
  EXPECT_EXIT(interruptAWaitForTheService(tvx::testing::SilentListener().server()),
              ::testing::ExitedWithCode(0), "");
  // One that never completes the connection itself.
  EXPECT_EXIT(interruptAWaitForTheService(tvx::testing::UnansweredListener().server()),
              ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace tvx::platform
