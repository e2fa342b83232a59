#pragma once
#include <deque>
#include <optional>

#include "platform/key.h"
#include "platform/text_screen.h"

namespace tvx::platform {

enum class TrapKey { F1, F10 };

// Thrown at a drawing step, wait tick or keyboard read when an armed
// function key has been pressed. The shell's loop catches it; nothing that
// was interrupted is resumed.
struct TrapFired {
  TrapKey key;
};

// Thrown when the keyboard is gone for good (end of input, terminal closed).
struct InputClosed {};

// The text screen, the keyboard and the function-key traps.
//
// The program draws into screen(); the console shows it. Reading keys never
// spins: waitForInput() sleeps in the kernel until new input or the timeout.
class Console {
 public:
  Console();
  virtual ~Console() = default;
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;

  TextScreen& screen() { return screen_; }
  const TextScreen& screen() const { return screen_; }

  // One key without waiting (empty when none is queued). Takes armed traps.
  // Pasted keys are dropped: a paste answers no menu or prompt.
  std::optional<Key> readKey();
  // Sleeps until a key is there and returns it. Takes armed traps; drops
  // pasted keys.
  Key waitKey();
  // The same for a text entry, which takes pasted keys too.
  Key waitTextKey();
  // Shows the screen, then sleeps until new input arrives or timeoutSeconds
  // pass (forever when empty). Keys that arrive are queued, not consumed;
  // an armed trap key fires. Returns whether new input arrived.
  bool waitForInput(std::optional<double> timeoutSeconds);

  // How a terminal's ESC before another key is read from now on; a
  // console whose keys come decoded already has nothing to change.
  virtual void setEscapeKey(EscapeKey) {}

  void armTrap(TrapKey key, bool armed);
  bool trapArmed(TrapKey key) const;
  // Takes pending input and fires an armed trap whose key was pressed.
  void checkTraps();

  // Shows the model on the device now.
  virtual void present() = 0;

 protected:
  // Moves whatever input the device has ready into the queue, without
  // blocking, by calling deliver() for each key.
  virtual void pumpInput() = 0;
  // Blocks until the device has new input or the timeout passes; returns
  // whether input is ready.
  virtual bool sleepForInput(std::optional<double> timeoutSeconds) = 0;
  // Called by implementations for every decoded key.
  void deliver(Key key);
  int queuedKeys() const { return static_cast<int>(queue_.size()); }

 public:
  // Type-ahead: enough for anything a person pastes into a field; beyond it
  // keys are dropped, as a PC keyboard buffer drops them.
  static constexpr std::size_t kQueueSize = 4096;

 private:
  std::optional<Key> takeKey(bool pastedToo);
  Key waitForKey(bool pastedToo);

  TextScreen screen_;
  std::deque<Key> queue_;
  bool armedF1_ = false;
  bool armedF10_ = false;
  std::optional<TrapKey> pendingTrap_;
};

}  // namespace tvx::platform
