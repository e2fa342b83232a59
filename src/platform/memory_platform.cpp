/*
 * Stands in for the terminal, clock, disk, printers and screen entirely in memory. Keys are queued
 * as script events and handed over strictly in order by pumpInput(), while sleepForInput() moves
 * the shared clock forward instead of waiting, so timed runs are repeatable. Output channels write
 * straight into the device's files, or gather a print job that is filed under its port on close.
 * Graphics keeps a copy of the canvas last presented, which is what writePng() saves.
 */
#include "platform/memory_platform.h"

#include <cmath>

#include "platform/key_decoder.h"
#include "platform/png_file.h"

namespace tvx::platform {

void MemoryConsole::type(std::string_view text) {
  for (char c : text) press(Key::ordinary(static_cast<std::uint8_t>(c)));
}

void MemoryConsole::typeUtf8(std::string_view text) {
  while (!text.empty()) {
    DecodedKey key = decodeKey(text, false);
    if (key.status == DecodeStatus::Decoded) press(key.key);
    // A decoder result of length 0 would leave the text as it is and loop forever, so the rest is
    // dropped.
    text.remove_prefix(key.length == 0 ? text.size() : key.length);
  }
}

void MemoryConsole::press(Key key) { script_.push_back(Event{kWhenReady, key}); }

void MemoryConsole::pressAt(double time, Key key) { script_.push_back(Event{time, key}); }

void MemoryConsole::pumpInput() {
  while (next_ < script_.size()) {
    const Event& event = script_[next_];
    if (event.time == kWhenReady) {
      // A key without a time goes out only when no earlier key is still queued; until then it also
      // holds back the timed events behind it.
      if (queuedKeys() > 0) return;
    } else if (event.time > clock_.now) {
      return;
    }
    ++next_;
    deliver(event.key);
  }
}

bool MemoryConsole::sleepForInput(std::optional<double> timeoutSeconds) {
  if (next_ < script_.size()) {
    const Event& event = script_[next_];
    // A key typed "when ready" waits behind keys the program has not taken.
    if (event.time == kWhenReady && queuedKeys() == 0) return true;
    if (event.time != kWhenReady) {
      // With the clock at 10 and a key due at 12, a timeout of 1 ends at 11 with false; a timeout
      // of 3 stops at 12 with true.
      if (timeoutSeconds && clock_.now + *timeoutSeconds < event.time) {
        clock_.now += *timeoutSeconds;
        return false;
      }
      if (event.time > clock_.now) clock_.now = event.time;
      return true;
    }
  }
  // Without a timeout and with no scripted key that can arrive, the wait would never end.
  if (!timeoutSeconds) throw ScriptExhausted{};
  clock_.now += *timeoutSeconds;
  return false;
}

float MemorySystem::secondsSinceMidnight() {
  double t = std::fmod(clock_.now, 86400.0);
  // Rounds down to the clock's tick: at 86401.6 with a resolution of 0.25 the result is 1.5.
  if (clock_.resolution > 0) t = std::floor(t / clock_.resolution) * clock_.resolution;
  return static_cast<float>(t);
}

namespace {

class MemoryChannel : public OutputChannel {
 public:
  MemoryChannel(MemoryDevices& devices, std::string* file, std::string path, int port)
      : devices_(devices), file_(file), path_(std::move(path)), port_(port) {}

  void write(std::string_view bytes) override {
    for (char c : bytes) {
      // Tested before each byte against a count shared by all channels of the device, so a write
      // may be stored in part before it throws. A negative limit turns the failure off.
      if (devices_.failAfterBytes >= 0 && devices_.bytesWritten >= devices_.failAfterBytes)
        throw DeviceError{devices_.writeErrorNumber};
      ++devices_.bytesWritten;
      (file_ ? *file_ : job_).push_back(c);
    }
  }
  void close() override {
    // The job is filed once, even if close() is called again; a file needs nothing here, its bytes
    // being in place already.
    if (!file_ && !closed_) devices_.printed[port_].push_back(job_);
    closed_ = true;
  }
  void abandon() noexcept override {
    if (closed_) return;
    if (file_) {
      // This destroys the string file_ points to, so the channel must not be written to
      // afterwards.
      devices_.files.erase(path_);
      devices_.abandonedFiles.insert(path_);
    } else {
      ++devices_.abandonedJobs[port_];
    }
    closed_ = true;
  }

 private:
  MemoryDevices& devices_;
  std::string* file_;
  std::string path_;
  int port_;
  std::string job_;
  bool closed_ = false;
};

}  // namespace

int MemoryDevices::probeFile(const std::string& path) {
  if (auto it = probeErrors.find(path); it != probeErrors.end()) return it->second;
  return files.count(path) ? 0 : 53;
}

std::unique_ptr<OutputChannel> MemoryDevices::createFile(const std::string& path) {
  if (auto it = createErrors.find(path); it != createErrors.end()) throw DeviceError{it->second};
  std::string& file = files[path];
  file.clear();
  return std::make_unique<MemoryChannel>(*this, &file, path, 0);
}

std::unique_ptr<OutputChannel> MemoryDevices::openPrinter(int port) {
  if (auto it = printerOpenErrors.find(port); it != printerOpenErrors.end())
    throw DeviceError{it->second};
  return std::make_unique<MemoryChannel>(*this, nullptr, std::string(), port);
}

bool MemoryGraphics::setMode(int mode) {
  // Mode 0 is accepted whether listed or not; a refused mode changes nothing.
  if (mode != 0 && !supported.count(mode)) return false;
  mode_ = mode;
  switches.push_back(mode);
  switchCanvas(mode);
  return true;
}

void MemoryGraphics::present() {
  if (mode_ == 0) return;
  ++presentCount;
  presented = IndexedImage::of(canvas());
  presentedMode = mode_;
  if (onPresent) onPresent(canvas());
}

bool MemoryGraphics::writePng(const std::string& path) const {
  return platform::writePng(path, presented);
}

}  // namespace tvx::platform
