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

struct DestFree {
  void operator()(cups_dest_t* dest) const { cupsFreeDests(1, dest); }
};
struct InfoFree {
  void operator()(cups_dinfo_t* info) const { cupsFreeDestInfo(info); }
};
struct HttpClose {
  void operator()(http_t* http) const { httpClose(http); }
};
using Dest = std::unique_ptr<cups_dest_t, DestFree>;
using DestInfo = std::unique_ptr<cups_dinfo_t, InfoFree>;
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

Connection connectTo(cups_dest_t& dest) {
  Connection http(cupsConnectDest(&dest, CUPS_DEST_FLAGS_NONE, kConnectTimeoutMs, nullptr,
                                  nullptr, 0, nullptr, nullptr));
  if (!http) throw DeviceError{68};
  return http;
}

class CupsPrintJob : public OutputChannel {
 public:
  CupsPrintJob(const std::string& queue, PrintEncoding encoding)
      : dest_(findDestination(queue)) {
    if (!isReady(*dest_)) throw DeviceError{25};
    http_ = connectTo(*dest_);
    info_.reset(cupsCopyDestInfo(http_.get(), dest_.get()));
    if (!info_) failWithLastError();
    ipp_status_t created =
        cupsCreateDestJob(http_.get(), dest_.get(), info_.get(), &jobId_, kJobTitle, 0, nullptr);
    if (isFailure(created)) failWithLastError();
    const char* format = encoding == PrintEncoding::Cp437 ? CUPS_FORMAT_RAW : CUPS_FORMAT_TEXT;
    if (cupsStartDestDocument(http_.get(), dest_.get(), info_.get(), jobId_, kJobTitle, format, 0,
                              nullptr, 1) != HTTP_STATUS_CONTINUE) {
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
    if (finished_) throw DeviceError{68};
    buffer_.append(bytes);
    if (buffer_.size() >= kBufferSize) send();
  }

  void close() override {
    if (finished_) return;
    send();
    ipp_status_t status = cupsFinishDestDocument(http_.get(), dest_.get(), info_.get());
    if (isFailure(status)) failWithLastError();
    finished_ = true;
    http_.reset();
  }

  // Dropping the connection discards the document that was on its way;
  // the job, which has no document yet, is then cancelled over a new one.
  void abandon() noexcept override {
    if (finished_) return;
    finished_ = true;
    buffer_.clear();
    http_.reset();
    if (jobId_ <= 0) return;
    Connection http(cupsConnectDest(dest_.get(), CUPS_DEST_FLAGS_NONE, kConnectTimeoutMs, nullptr,
                                    nullptr, 0, nullptr, nullptr));
    if (http) cupsCancelDestJob(http.get(), dest_.get(), jobId_);
  }

 private:
  // A connection that breaks while the document streams leaves the
  // printer out of reach.
  void send() {
    if (buffer_.empty()) return;
    http_status_t status = cupsWriteRequestData(http_.get(), buffer_.data(), buffer_.size());
    buffer_.clear();
    if (status != HTTP_STATUS_CONTINUE) throw DeviceError{68};
  }

  Dest dest_;
  Connection http_;
  DestInfo info_;
  int jobId_ = 0;
  bool finished_ = false;
  std::string buffer_;
};

}  // namespace

std::unique_ptr<OutputChannel> startPrintJob(const std::string& queue, PrintEncoding encoding) {
  return std::make_unique<CupsPrintJob>(queue, encoding);
}

}  // namespace tvx::platform
