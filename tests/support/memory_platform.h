#pragma once
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/indexed_image.h"
#include "platform/platform.h"

namespace tvx::platform {

// In-memory stand-ins for tests: scripted keys, a virtual clock, inspectable
// screen cells, files, printers and beeps, and injectable faults.

// Time that moves only when the program waits.
class VirtualClock {
 public:
  // Seconds since an arbitrary start; the day wraps at 86400.
  double now = 10 * 3600.0;
  // The clock reads in steps of this many seconds (0: exact).
  double resolution = 0;
};

// Thrown when the program waits for a key that the script never gives; it
// ends a scripted run.
struct ScriptExhausted {};

class MemoryConsole : public Console {
 public:
  explicit MemoryConsole(VirtualClock& clock) : clock_(clock) {}

  // Keys typed one after another, each as soon as the program has taken the
  // previous one (the way a person answers prompts).
  void type(std::string_view text);
  // The same for characters given in UTF-8.
  void typeUtf8(std::string_view text);
  void press(Key key);
  // A key pressed at an absolute virtual time, whether or not the program
  // has taken the keys before it.
  void pressAt(double time, Key key);
  bool scriptDone() const { return next_ == script_.size(); }

  void present() override {
    ++presentCount_;
    presentedVersion_ = screen().version();
  }
  int presentCount() const { return presentCount_; }
  // The screen's version() when it was last shown: equal to the current
  // version when the display shows the screen as it is now.
  std::uint64_t presentedVersion() const { return presentedVersion_; }

 protected:
  void pumpInput() override;
  bool sleepForInput(std::optional<double> timeoutSeconds) override;

 private:
  static constexpr double kWhenReady = -std::numeric_limits<double>::infinity();
  struct Event {
    double time;
    Key key;
  };
  VirtualClock& clock_;
  std::vector<Event> script_;
  std::size_t next_ = 0;
  int presentCount_ = 0;
  std::uint64_t presentedVersion_ = 0;
};

class MemorySystem : public System {
 public:
  explicit MemorySystem(VirtualClock& clock) : clock_(clock) {}
  float secondsSinceMidnight() override;
  std::string date() override { return today; }
  // Today at the clock's time of day, with `utcOffset`.
  std::string localDateTime() override;
  void beep() override { ++beeps; }
  std::string homeDirectory() override { return home; }

  std::string today = "12-22-2026";
  std::string utcOffset = "+01:00";
  int beeps = 0;
  std::string home = "/home/technician";

 private:
  VirtualClock& clock_;
};

// A step of a file output that a fault can be injected at: the writes,
// and the sync, close and rename that put the complete file in place.
enum class FileStep { Write, Sync, Close, Rename };

// Files by path, printers by port. A fault injected for a path or port is
// reported on the next operation that meets it. A file's new contents
// replace `files[path]` only when its output is closed without a fault, as
// the system's files are replaced only when complete.
class MemoryDevices : public Devices {
 public:
  int probeFile(const std::string& path) override;
  std::unique_ptr<OutputChannel> createFile(const std::string& path) override;
  std::unique_ptr<OutputChannel> openPrinter(int port, const std::string& jobTitle) override;

  std::map<std::string, std::string> files;
  // Character devices and FIFOs by path, with what they received: written
  // directly, never replaced or removed.
  std::map<std::string, std::string> deviceFiles;
  // Paths that are directories: tested as 75, refused as output.
  std::set<std::string> directories;
  // Error number reported when the path is probed or created.
  std::map<std::string, int> probeErrors;
  std::map<std::string, int> createErrors;
  // Error number reported at that step of every file output.
  std::map<FileStep, int> fileFaults;
  // Bytes a file's new contents may take before the disk is full (61);
  // negative for no limit.
  long diskSpace = -1;
  // Error number reported when the printer is opened.
  std::map<int, int> printerOpenErrors;
  // A write fails with `writeErrorNumber` once this many bytes went out (any
  // channel); negative for never.
  long failAfterBytes = -1;
  int writeErrorNumber = 61;
  // What each printer received, job by job (finished jobs only).
  std::map<int, std::vector<std::string>> printed;
  std::map<int, int> abandonedJobs;
  // The title of every job opened on each printer, in order.
  std::map<int, std::vector<std::string>> jobTitles;
  // Files whose new contents were given up (an earlier file stays as it was).
  std::set<std::string> abandonedFiles;
  long bytesWritten = 0;
};

// Accepts the graphics modes in `supported` (0 always). Keeps what was
// presented last, so a test can look at a picture after the program has gone
// back to text mode.
class MemoryGraphics : public Graphics {
 public:
  bool setMode(int mode) override;
  int mode() const override { return mode_; }
  void present() override;

  // The last presented picture as a PNG, for a person to look at when a
  // test fails; false when nothing was presented or the file cannot be
  // written.
  bool writePng(const std::string& path) const;

  std::set<int> supported = {12, 11, 9, 2};
  std::vector<int> switches;
  int presentCount = 0;
  // The canvas at the last present() and the mode it was drawn in.
  IndexedImage presented;
  int presentedMode = 0;
  // Called at every present() with the canvas, e.g. to check each frame of
  // an animation.
  std::function<void(const Framebuffer&)> onPresent;

 private:
  int mode_ = 0;
};

// A whole in-memory platform, for driving the program in a test.
struct MemoryPlatform {
  VirtualClock clock;
  MemoryConsole console{clock};
  MemorySystem system{clock};
  MemoryDevices devices;
  MemoryGraphics graphics;
  Platform platform{console, graphics, devices, system};

  const TextScreen& screen() const { return console.screen(); }
};

}  // namespace tvx::platform
