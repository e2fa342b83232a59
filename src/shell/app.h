#pragma once
#include <optional>

#include "platform/platform.h"
#include "settings/session.h"

namespace tvx {

// The whole interactive program: start-up, the title sequence, the main menu
// with its unit flows, and the exit.
class App {
 public:
  // videoMode: 7 for a monochrome display, anything else for colour.
  App(platform::Platform& platform, int videoMode);

  // Runs until the user leaves through the exit item; returns the exit status.
  int run();

  const Session& session() const { return session_; }

 private:
  enum class Stage { StartUp, Title, Menu };

  void startUp();
  void titleSequence();
  // Returns when the exit item is chosen.
  void mainMenu();
  void unitFlow(MeasuringUnit unit);
  void programDescription();
  void leave();
  void skipToMenu();
  void forceMonochrome();

  Session session_;
};

}  // namespace tvx
