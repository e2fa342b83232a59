/*
 * Plays back a scripted run against a virtual clock and keeps in memory what the program outputs.
 * Script events are taken strictly in order: sleepForInput only moves the clock and reports
 * whether a key is due, and pumpInput hands it over. Output goes through channels that write back
 * into the MemoryDevices that made them, so it must outlive them. Injected faults surface as
 * DeviceError from the open, write or close that meets them.
 */
#include "support/memory_platform.h"

#include <cmath>
#include <cstdio>

#include "platform/devices/file_access.h"
#include "platform/picture/palette_png.h"
#include "platform/terminal/key_decoder.h"

namespace tvx::platform {

void MemoryConsole::type(std::string_view text) {
  for (char c : text) press(Key::ordinary(static_cast<std::uint8_t>(c)));
}

// Input that decodes to no key is skipped by its length; a length of 0 drops the rest of the text,
// or the loop would never end.
void MemoryConsole::typeUtf8(std::string_view text) {
  while (!text.empty()) {
    DecodedKey key = decodeKey(text, false);
    if (key.status == DecodeStatus::Decoded) press(key.key);
    text.remove_prefix(key.length == 0 ? text.size() : key.length);
  }
}

void MemoryConsole::press(Key key) { script_.push_back(Event{kWhenReady, key}); }

void MemoryConsole::pressAt(double time, Key key) { script_.push_back(Event{time, key}); }

// A "when ready" key is held back until the queue is empty, and it also holds back the events
// behind it, even timed ones already due.
void MemoryConsole::pumpInput() {
  while (next_ < script_.size()) {
    const Event& event = script_[next_];
    if (event.time == kWhenReady) {
      if (queuedKeys() > 0) return;
    } else if (event.time > clock_.now) {
      return;
    }
    ++next_;
    deliver(event.key);
  }
}

// With the clock at 36000 and a key at 36005, a timeout of 2 moves the clock to 36002 and returns
// false; a timeout of 5 or none moves it to 36005 and returns true.
bool MemoryConsole::sleepForInput(std::optional<double> timeoutSeconds) {
  if (next_ < script_.size()) {
    const Event& event = script_[next_];
    // A key typed "when ready" waits behind keys the program has not taken.
    if (event.time == kWhenReady && queuedKeys() == 0) return true;
    if (event.time != kWhenReady) {
      if (timeoutSeconds && clock_.now + *timeoutSeconds < event.time) {
        clock_.now += *timeoutSeconds;
        return false;
      }
      if (event.time > clock_.now) clock_.now = event.time;
      return true;
    }
  }
  // Also reached when a "when ready" key is blocked by untaken keys, so an endless wait throws
  // then too.
  if (!timeoutSeconds) throw ScriptExhausted{};
  clock_.now += *timeoutSeconds;
  return false;
}

std::string MemorySystem::localDateTime() {
  const auto seconds = static_cast<int>(secondsSinceMidnight());
  char clock[48];
  std::snprintf(clock, sizeof clock, "T%02d:%02d:%02d", seconds / 3600, seconds / 60 % 60,
                seconds % 60);
  // Reorders month-day-year: "12-22-2026" at 36000 seconds gives "2026-12-22T10:00:00+01:00".
  return today.substr(6, 4) + "-" + today.substr(0, 2) + "-" + today.substr(3, 2) + clock +
         utcOffset;
}

float MemorySystem::secondsSinceMidnight() {
  double t = std::fmod(clock_.now, 86400.0);
  // Rounds down to a step: with a resolution of 0.5, 36000.7 reads as 36000.5.
  if (clock_.resolution > 0) t = std::floor(t / clock_.resolution) * clock_.resolution;
  return static_cast<float>(t);
}

namespace {

constexpr int kFinished = 1009;  // as the system's "bad file descriptor"

// Counts every byte against the injected write failure.
void countByte(MemoryDevices& devices) {
  // Tested before counting, so a limit of 3 lets three bytes through and fails the fourth; the
  // count is shared by all channels.
  if (devices.failAfterBytes >= 0 && devices.bytesWritten >= devices.failAfterBytes)
    throw DeviceError{devices.writeErrorNumber};
  ++devices.bytesWritten;
}

// A printer job, or a device written directly.
class MemoryChannel : public OutputChannel {
 public:
  MemoryChannel(MemoryDevices& devices, std::string* device, int port)
      : devices_(devices), device_(device), port_(port) {}

  void write(std::string_view bytes) override {
    for (char c : bytes) {
      countByte(devices_);
      (device_ ? *device_ : job_).push_back(c);
    }
  }
  void close() override {
    // Only a printer job is stored here; a device already has its bytes. Closing again, or after
    // abandon(), adds nothing.
    if (!device_ && !closed_) devices_.printed[port_].push_back(job_);
    closed_ = true;
  }
  void abandon() noexcept override {
    if (closed_) return;
    if (!device_) ++devices_.abandonedJobs[port_];
    closed_ = true;
  }

 private:
  MemoryDevices& devices_;
  std::string* device_;
  int port_;
  std::string job_;
  bool closed_ = false;
};

// A file's new contents, put in place only when complete.
class MemoryFileChannel : public OutputChannel {
 public:
  MemoryFileChannel(MemoryDevices& devices, std::string path)
      : devices_(devices), path_(std::move(path)) {}

  void write(std::string_view bytes) override {
    if (state_ != State::Open) throw DeviceError{kFinished};
    // Checked once per call, so even an empty write meets this fault.
    failAt(FileStep::Write);
    for (char c : bytes) {
      if (devices_.diskSpace >= 0 && static_cast<long>(contents_.size()) >= devices_.diskSpace)
        giveUp(kDiskFull);
      try {
        countByte(devices_);
      } catch (const DeviceError& error) {
        // countByte leaves the file's state alone, so the error is passed through giveUp to record
        // the file as abandoned.
        giveUp(error.number);
      }
      contents_.push_back(c);
    }
  }
  void close() override {
    if (state_ == State::Replaced) return;
    if (state_ == State::GivenUp) throw DeviceError{kFinished};
    // The contents are stored only after all three steps pass, so a fault at any of them leaves
    // the earlier file intact.
    for (FileStep step : {FileStep::Sync, FileStep::Close, FileStep::Rename}) failAt(step);
    devices_.files[path_] = contents_;
    state_ = State::Replaced;
  }
  void abandon() noexcept override {
    if (state_ != State::Open) return;
    devices_.abandonedFiles.insert(path_);
    state_ = State::GivenUp;
  }

 private:
  void failAt(FileStep step) {
    if (auto it = devices_.fileFaults.find(step); it != devices_.fileFaults.end())
      giveUp(it->second);
  }
  [[noreturn]] void giveUp(int number) {
    // Must come before the throw: later writes and closes then report kFinished.
    abandon();
    throw DeviceError{number};
  }

  MemoryDevices& devices_;
  std::string path_;
  std::string contents_;
  enum class State { Open, Replaced, GivenUp } state_ = State::Open;
};

}  // namespace

int MemoryDevices::probeFile(const std::string& path) {
  if (auto it = probeErrors.find(path); it != probeErrors.end()) return it->second;
  if (directories.count(path)) return kPathFileAccessError;
  return files.count(path) || deviceFiles.count(path) ? 0 : platform::kFileNotFound;
}

std::unique_ptr<OutputChannel> MemoryDevices::createFile(const std::string& path) {
  if (auto it = createErrors.find(path); it != createErrors.end()) throw DeviceError{it->second};
  if (directories.count(path)) throw DeviceError{kPathFileAccessError};
  // The channel keeps a pointer to the map's string, so the entry must not be erased while it is
  // open.
  if (auto it = deviceFiles.find(path); it != deviceFiles.end())
    return std::make_unique<MemoryChannel>(*this, &it->second, 0);
  return std::make_unique<MemoryFileChannel>(*this, path);
}

std::unique_ptr<OutputChannel> MemoryDevices::openPrinter(int port, const std::string& jobTitle) {
  if (auto it = printerOpenErrors.find(port); it != printerOpenErrors.end())
    throw DeviceError{it->second};
  // Recorded on opening, so abandoned jobs have a title here but no entry in `printed`.
  jobTitles[port].push_back(jobTitle);
  return std::make_unique<MemoryChannel>(*this, nullptr, port);
}

bool MemoryGraphics::setMode(int mode) {
  if (mode != 0 && !supported.count(mode)) return false;
  mode_ = mode;
  switches.push_back(mode);
  switchCanvas(mode);
  return true;
}

void MemoryGraphics::present() {
  // In text mode nothing is captured, which keeps the last picture for writePng.
  if (mode_ == 0) return;
  ++presentCount;
  presented = IndexedImage::of(canvas());
  presentedMode = mode_;
  if (onPresent) onPresent(canvas());
}

bool MemoryGraphics::writePng(const std::string& path) const {
  std::string bytes;
  if (!encodePalettePng(presented, bytes)) return false;
  try {
    auto file = openOutputFile(path);
    file->write(bytes);
    file->close();
    return true;
  } catch (const DeviceError&) {
    return false;
  }
}

}  // namespace tvx::platform
