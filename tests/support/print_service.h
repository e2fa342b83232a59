#pragma once
#include <cups/cups.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "support/temp_dir.h"

namespace tvx::testing {

// A private print scheduler on loopback (tests/support/cupsd.sh) with the
// queues tvx_ready (the default), tvx_stopped and tvx_rejecting, each
// printing into a file. While it runs, CUPS_SERVER points at it.
class PrintService {
 public:
  // Starts it; check started() and, if false, whyNot().
  PrintService() {
    const std::string script =
        (std::filesystem::path(TVX_TEST_DATA_DIR).parent_path() / "support" / "cupsd.sh").string();
    const std::string output = dir_ / "start.log";
    int status = std::system(
        ("bash '" + script + "' start '" + dir_.path().string() + "' >'" + output + "' 2>&1")
            .c_str());
    if (WIFEXITED(status) && WEXITSTATUS(status) == 77) {
      whyNot_ = "cupsd is not installed here";
    } else if (status != 0) {
      whyNot_ = "the private cupsd did not start: " + readFile(output);
    } else {
      server_ = "127.0.0.1:" + readFile(dir_ / "port");
      while (!server_.empty() && server_.back() == '\n') server_.pop_back();
      ::setenv("CUPS_SERVER", server_.c_str(), 1);
      cupsSetServer(nullptr);  // forget a server looked up before
    }
    stopCommand_ = "bash '" + script + "' stop '" + dir_.path().string() + "' >/dev/null 2>&1";
  }
  ~PrintService() {
    stop();
    ::unsetenv("CUPS_SERVER");
    cupsSetServer(nullptr);
  }

  // Ends the scheduler now, as a print server going down would.
  void stop() {
    if (started() && !stopped_) std::system(stopCommand_.c_str());
    stopped_ = true;
  }
  PrintService(const PrintService&) = delete;
  PrintService& operator=(const PrintService&) = delete;

  bool started() const { return whyNot_.empty(); }
  const std::string& whyNot() const { return whyNot_; }

  // What the queue's device has received from its last job.
  std::string printed(const std::string& queue) const {
    return readFile(dir_ / ("out/" + queue + ".prn"));
  }
  std::string errorLog() const { return readFile(dir_ / "log/error_log"); }

  // The states of the queue's jobs once `count` jobs exist
  // and none is waiting or printing any more (empty after the timeout).
  std::vector<ipp_jstate_t> finishedJobs(const std::string& queue, int count) const {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < deadline) {
      std::vector<ipp_jstate_t> states = jobStates(queue);
      bool done = static_cast<int>(states.size()) == count;
      for (ipp_jstate_t state : states) done = done && state >= IPP_JSTATE_CANCELED;
      if (done) return states;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return {};
  }

  std::vector<std::string> jobTitles(const std::string& queue) const {
    cups_job_t* jobs = nullptr;
    int n = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, queue.c_str(), 0, CUPS_WHICHJOBS_ALL);
    std::vector<std::string> titles;
    for (int i = 0; i < n; ++i) titles.push_back(jobs[i].title ? jobs[i].title : "");
    cupsFreeJobs(n, jobs);
    return titles;
  }

  // Whether the queue tvx_pdf, which sets text jobs on pages as a PDF, is
  // there (it needs cups-filters).
  bool hasPdfQueue() const { return std::filesystem::exists(dir_ / "text_to_pdf.ppd"); }

  // The number of pages of the PDF the queue's device received last (0 when
  // it is not a PDF), as pdfinfo counts them.
  int pdfPages(const std::string& queue) const {
    const std::string info = dir_ / (queue + ".pdfinfo");
    const std::string command =
        "pdfinfo '" + (dir_ / ("out/" + queue + ".prn")) + "' >'" + info + "' 2>/dev/null";
    if (std::system(command.c_str()) != 0) return 0;
    const std::string text = readFile(info);
    std::size_t at = text.find("\nPages:");
    return at == std::string::npos ? 0 : std::atoi(text.c_str() + at + 8);
  }

  std::vector<ipp_jstate_t> jobStates(const std::string& queue) const {
    cups_job_t* jobs = nullptr;
    int n = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, queue.c_str(), 0, CUPS_WHICHJOBS_ALL);
    std::vector<ipp_jstate_t> states;
    for (int i = 0; i < n; ++i) states.push_back(jobs[i].state);
    cupsFreeJobs(n, jobs);
    return states;
  }

 private:
  TempDir dir_;
  std::string server_;
  std::string whyNot_;
  std::string stopCommand_;
  bool stopped_ = false;
};

}  // namespace tvx::testing
