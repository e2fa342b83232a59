#include "platform/console.h"

namespace tvx::platform {

Console::Console() {
  screen_.setStepHook([this] { checkTraps(); });
}

void Console::deliver(Key key) {
  if (key.extended && key.code == keys::kF1 && armedF1_) {
    pendingTrap_ = TrapKey::F1;
    return;
  }
  if (key.extended && key.code == keys::kF10 && armedF10_) {
    pendingTrap_ = TrapKey::F10;
    return;
  }
  if (queue_.size() == kQueueSize) return;
  queue_.push_back(key);
}

void Console::checkTraps() {
  pumpInput();
  if (pendingTrap_) {
    TrapKey key = *pendingTrap_;
    pendingTrap_.reset();
    throw TrapFired{key};
  }
}

std::optional<Key> Console::takeKey(bool pastedToo) {
  checkTraps();
  while (!queue_.empty()) {
    Key key = queue_.front();
    queue_.pop_front();
    if (pastedToo || !key.pasted) return key;
  }
  return std::nullopt;
}

std::optional<Key> Console::readKey() { return takeKey(false); }

// takeKey() has just taken all the input there was, so the queue is empty
// while this sleeps: no key waits unseen behind the sleep.
Key Console::waitForKey(bool pastedToo) {
  for (;;) {
    if (auto key = takeKey(pastedToo)) return *key;
    present();
    sleepForInput(std::nullopt);
  }
}

Key Console::waitKey() { return waitForKey(false); }

Key Console::waitTextKey() { return waitForKey(true); }

bool Console::waitForInput(std::optional<double> timeoutSeconds) {
  checkTraps();
  present();
  bool arrived = sleepForInput(timeoutSeconds);
  checkTraps();
  return arrived;
}

void Console::armTrap(TrapKey key, bool armed) {
  (key == TrapKey::F1 ? armedF1_ : armedF10_) = armed;
  // A press that was waiting for a trap that is now disarmed is dropped.
  if (!armed && pendingTrap_ == key) pendingTrap_.reset();
}

bool Console::trapArmed(TrapKey key) const { return key == TrapKey::F1 ? armedF1_ : armedF10_; }

}  // namespace tvx::platform
