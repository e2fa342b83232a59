#pragma once
#include <memory>

#include "platform/devices.h"
#include "settings/session.h"

namespace tvx {

// Asks for the pathname of the table file until a file has been created
// there (an existing one only when the user chose to overwrite it) and
// returns it open. A pathname that cannot be tested or created is reported
// on row 16 for five seconds and asked for again; there is no way back.
std::unique_ptr<platform::OutputChannel> FileDialogue(Session& session);

// The message shown on row 16 for a failure to test or create the file, and
// where it stands.
struct FileCheckMessage {
  std::string text;
  int column;
  int blanks;  // written over it afterwards
};
FileCheckMessage fileCheckMessage(int errorNumber);

}  // namespace tvx
