#include "cli/table_text.h"

#include <memory>

#include "platform/memory_platform.h"
#include "shell/session.h"
#include "tables/table_heading.h"

namespace tvx::cli {

namespace {
constexpr const char* kTablePath = "table";
}  // namespace

std::string tableFileText(const UnitSettings& settings, const std::string& today) {
  // A session with nobody at the keyboard: a table to a channel never waits
  // for a key, and the in-memory file collects exactly the bytes a real file
  // would receive.
  platform::MemoryPlatform memory;
  memory.system.today = today;
  Session session(memory.platform);
  session.settings = settings;

  std::unique_ptr<platform::OutputChannel> channel = memory.devices.createFile(kTablePath);
  writeChannelTitleLine(session, *channel);
  produceTable(session, channel.get());
  return memory.devices.files.at(kTablePath);
}

}  // namespace tvx::cli
