#include "platform/devices/cups_print_job.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <string_view>

#include "platform/devices/cups_library.h"
#include "platform/devices/device_error_numbers.h"
#include "platform/devices/printer_wait.h"

namespace tvx::platform {

namespace {

constexpr std::size_t kBufferSize = 8192;
// A job given up when its patience is already spent still gets this long
// to be cancelled, so the queue is not left holding it.
constexpr std::chrono::milliseconds kCancelGrace{2000};
// How often the client library looks up from a wait that has no answer
// yet, to learn whether the patience is used up or the program is ending.
constexpr std::chrono::milliseconds kLookUp{200};

bool isFailure(ipp_status_t status) { return status > IPP_STATUS_OK_EVENTS_COMPLETE; }

// Whether the client library should go on waiting.
int keepWaiting(http_t*, void* wait) {
  const auto& w = *static_cast<const PrinterWait*>(wait);
  return !w.expired() && !w.ending();
}

// A connection of the job's own: every request of the job goes over it
// with the job's patience, the document streams over it, and dropping it
// is the only way to take back a document half sent.
class Connection {
 public:
  // Connecting takes at most what is left of the patience, and an ending
  // signal cuts it short.
  Connection(const CupsLibrary& cups, PrinterWait& wait) : cups_(cups) {
    // The library waits in real time.
    const WaitClock& clock = wait.clock();
    const auto connecting =
        std::chrono::ceil<std::chrono::milliseconds>(clock.realTimeOf(wait.left()));
    http_ = cups.connect(cups.server(), cups.port(), nullptr, AF_UNSPEC, cups.encryption(), 1,
                         static_cast<int>(connecting.count()), wait.endingFlag());
    if (http_)
      cups.setTimeout(http_, std::chrono::duration<double>(clock.realTimeOf(kLookUp)).count(),
                      keepWaiting, &wait);
  }
  ~Connection() { reset(); }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  http_t* get() const { return http_; }
  void reset() {
    if (http_) cups_.close(http_);
    http_ = nullptr;
  }

 private:
  const CupsLibrary& cups_;
  http_t* http_;
};

// A print service out of reach, or gone while the document streams, leaves
// the printer "device unavailable".
class CupsPrintJob : public OutputChannel {
 public:
  CupsPrintJob(const CupsLibrary& cups, const std::string& queue, PrintEncoding encoding,
               const std::string& title, const Interruption* interruption, const WaitClock& clock)
      : cups_(cups), interruption_(interruption), wait_(interruption, clock), http_(cups, wait_) {
    if (!http_.get()) fail(kDeviceUnavailable);
    checkServiceAnswers();
    findReadyDestination(queue);
    wait_.restart();
    jobId_ = cups.createJob(http_.get(), queue_.c_str(), title.c_str(), 0, nullptr);
    if (jobId_ <= 0) fail(serviceErrorNumber());
    const char* format = encoding == PrintEncoding::Cp437 ? CUPS_FORMAT_RAW : CUPS_FORMAT_TEXT;
    wait_.restart();
    if (cups.startDocument(http_.get(), queue_.c_str(), jobId_, title.c_str(), format, 1) !=
        HTTP_STATUS_CONTINUE) {
      int number = serviceErrorNumber();
      abandon();
      fail(number);
    }
    buffer_.reserve(kBufferSize);
  }

  ~CupsPrintJob() override {
    if (!finished_) abandon();
  }

  void write(std::string_view bytes) override {
    if (finished_) throw DeviceError{kDeviceUnavailable};
    buffer_.append(bytes);
    if (buffer_.size() >= kBufferSize) send();
  }

  void close() override {
    if (finished_) return;
    send();
    wait_.restart();
    const ipp_status_t status = cups_.finishDocument(http_.get(), queue_.c_str());
    // The status is only the last one the service gave: a request left
    // unanswered still reads as the job's creation, which went well.
    if (wait_.expired() || cups_.error(http_.get()) != 0) fail(kDeviceUnavailable);
    if (isFailure(status)) fail(serviceErrorNumber());
    finished_ = true;
    http_.reset();
  }

  // The scheduler discards a document whose connection drops before it is
  // complete; the job, left without one, is cancelled over a new connection.
  void abandon() noexcept override {
    if (finished_) return;
    finished_ = true;
    buffer_.clear();
    http_.reset();
    if (jobId_ <= 0) return;
    // The patience holds for giving up too, so a failure is reported about
    // when the patience runs out, not a second patience later.
    PrinterWait wait(interruption_, wait_.clock(), std::max(wait_.left(), kCancelGrace));
    Connection http(cups_, wait);
    if (http.get()) cups_.cancelJob(http.get(), queue_.c_str(), jobId_, 0);
  }

 private:
  // The library looks a queue up over this connection, but where that
  // fails it asks again over one of its own, which waits a minute for an
  // answer; so a service that answers nothing must be caught before.
  void checkServiceAnswers() {
    ipp_t* answer = cups_.doRequest(http_.get(), cups_.newRequest(IPP_OP_CUPS_GET_DEFAULT), "/");
    if (!answer) fail(kDeviceUnavailable);
    cups_.deleteMessage(answer);
  }

  // A paused queue would take the job and hold it, so it has to be asked.
  void findReadyDestination(const std::string& queue) {
    cups_dest_t* dest =
        cups_.getNamedDest(http_.get(), queue.empty() ? nullptr : queue.c_str(), nullptr);
    // No default destination comes back as a plain "not found" as well.
    if (!dest) fail(serviceErrorNumber());
    const char* state = cups_.getOption("printer-state", dest->num_options, dest->options);
    const char* accepting =
        cups_.getOption("printer-is-accepting-jobs", dest->num_options, dest->options);
    bool stopped = state && std::strcmp(state, "5") == 0;
    bool refusing = accepting && std::strcmp(accepting, "false") == 0;
    queue_ = dest->name;
    cups_.freeDests(1, dest);
    if (stopped || refusing) fail(kDeviceFault);
  }

  void send() {
    if (buffer_.empty()) return;
    wait_.restart();
    http_status_t status = cups_.writeRequestData(http_.get(), buffer_.data(), buffer_.size());
    buffer_.clear();
    if (status != HTTP_STATUS_CONTINUE) fail(kDeviceUnavailable);
  }

  // The number for the request that just failed: a wait that ran out means
  // the service is out of reach, whatever status the library made up.
  int serviceErrorNumber() const {
    if (wait_.expired()) return kDeviceUnavailable;
    return printServiceErrorNumber(cups_.lastError());
  }

  // An ending signal outranks the failure it caused.
  [[noreturn]] void fail(int number) {
    wait_.endIfSignalled();
    throw DeviceError{number};
  }

  const CupsLibrary& cups_;
  const Interruption* interruption_;
  PrinterWait wait_;
  Connection http_;
  std::string queue_;
  int jobId_ = 0;
  bool finished_ = false;
  std::string buffer_;
};

}  // namespace

std::unique_ptr<OutputChannel> startPrintJob(const std::string& queue, PrintEncoding encoding,
                                             const std::string& title,
                                             const Interruption* interruption,
                                             const WaitClock& clock) {
  const CupsLibrary* cups = cupsLibrary();
  if (!cups) throw DeviceError{kDeviceUnavailable};
  return std::make_unique<CupsPrintJob>(*cups, queue, encoding, title, interruption, clock);
}

}  // namespace tvx::platform
