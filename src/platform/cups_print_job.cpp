#include "platform/cups_print_job.h"

#include <cups/cups.h>

#include <cstring>
#include <string_view>

#include "platform/device_error_numbers.h"

namespace tvx::platform {

namespace {

constexpr const char* kJobTitle = "tvxtest test voltage table";
constexpr std::size_t kBufferSize = 8192;
constexpr int kConnectTimeoutMs = 30000;
// A connection that breaks while the document streams leaves the printer
// out of reach: "device unavailable".
constexpr int kOutOfReach = 68;

struct DestFree {
  void operator()(cups_dest_t* dest) const { cupsFreeDests(1, dest); }
};
struct HttpClose {
  void operator()(http_t* http) const { httpClose(http); }
};
using Dest = std::unique_ptr<cups_dest_t, DestFree>;
using Connection = std::unique_ptr<http_t, HttpClose>;

bool isFailure(ipp_status_t status) { return status > IPP_STATUS_OK_EVENTS_COMPLETE; }

[[noreturn]] void failWithLastError() {
  throw DeviceError{printServiceErrorNumber(cupsLastError())};
}

Dest findDestination(const std::string& queue) {
  Dest dest(cupsGetNamedDest(CUPS_HTTP_DEFAULT, queue.empty() ? nullptr : queue.c_str(), nullptr));
  // No default destination comes back as a plain "not found" as well.
  if (!dest) failWithLastError();
  return dest;
}

// A paused queue would take the job and hold it, so it has to be asked.
bool isReady(const cups_dest_t& dest) {
  const char* state = cupsGetOption("printer-state", dest.num_options, dest.options);
  const char* accepting =
      cupsGetOption("printer-is-accepting-jobs", dest.num_options, dest.options);
  bool stopped = state && std::strcmp(state, "5") == 0;
  bool refusing = accepting && std::strcmp(accepting, "false") == 0;
  return !stopped && !refusing;
}

// A connection of the job's own: the document streams over it, and
// dropping it is the only way to take back a document half sent.
Connection connectToService() {
  return Connection(httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                                 kConnectTimeoutMs, nullptr));
}

class CupsPrintJob : public OutputChannel {
 public:
  CupsPrintJob(const std::string& queue, PrintEncoding encoding) {
    Dest dest = findDestination(queue);
    if (!isReady(*dest)) throw DeviceError{25};
    queue_ = dest->name;
    http_ = connectToService();
    if (!http_) throw DeviceError{kOutOfReach};
    jobId_ = cupsCreateJob(http_.get(), queue_.c_str(), kJobTitle, 0, nullptr);
    if (jobId_ <= 0) failWithLastError();
    const char* format = encoding == PrintEncoding::Cp437 ? CUPS_FORMAT_RAW : CUPS_FORMAT_TEXT;
    if (cupsStartDocument(http_.get(), queue_.c_str(), jobId_, kJobTitle, format, 1) !=
        HTTP_STATUS_CONTINUE) {
      int number = printServiceErrorNumber(cupsLastError());
      abandon();
      throw DeviceError{number};
    }
    buffer_.reserve(kBufferSize);
  }

  ~CupsPrintJob() override {
    if (!finished_) abandon();
  }

  void write(std::string_view bytes) override {
    if (finished_) throw DeviceError{kOutOfReach};
    buffer_.append(bytes);
    if (buffer_.size() >= kBufferSize) send();
  }

  void close() override {
    if (finished_) return;
    send();
    if (isFailure(cupsFinishDocument(http_.get(), queue_.c_str()))) {
      if (httpError(http_.get()) != 0) throw DeviceError{kOutOfReach};
      failWithLastError();
    }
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
    if (Connection http = connectToService()) cupsCancelJob2(http.get(), queue_.c_str(), jobId_, 0);
  }

 private:
  void send() {
    if (buffer_.empty()) return;
    http_status_t status = cupsWriteRequestData(http_.get(), buffer_.data(), buffer_.size());
    buffer_.clear();
    if (status != HTTP_STATUS_CONTINUE) throw DeviceError{kOutOfReach};
  }

  std::string queue_;
  Connection http_;
  int jobId_ = 0;
  bool finished_ = false;
  std::string buffer_;
};

}  // namespace

std::unique_ptr<OutputChannel> startPrintJob(const std::string& queue, PrintEncoding encoding) {
  return std::make_unique<CupsPrintJob>(queue, encoding);
}

}  // namespace tvx::platform
