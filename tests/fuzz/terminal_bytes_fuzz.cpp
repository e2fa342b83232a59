// Whatever bytes a terminal sends, as keys or as answers to the start-up
// question: decoding takes every byte exactly once, never waits for more
// once the terminal is quiet, and no answer yields an implausible size.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/terminal/key_decoder.h"
#include "platform/terminal/probe_replies.h"

namespace {

using namespace tvx::platform;

void check(bool condition) {
  if (!condition) std::abort();
}

void decodeAll(std::string_view bytes, bool moreMayFollow) {
  bool inPaste = false;
  while (!bytes.empty()) {
    DecodedKey d = inPaste ? decodePasted(bytes, moreMayFollow) : decodeKey(bytes, moreMayFollow);
    if (d.status == DecodeStatus::NeedMore) {
      check(moreMayFollow);
      return;
    }
    check(d.length > 0 && d.length <= bytes.size());
    if (d.status == DecodeStatus::Decoded && inPaste) check(!d.key.extended && d.key.code >= 0x20);
    if (d.status == DecodeStatus::PasteBegins) inPaste = true;
    if (d.status == DecodeStatus::PasteEnds) inPaste = false;
    bytes.remove_prefix(d.length);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  decodeAll(bytes, true);
  decodeAll(bytes, false);
  const ProbeReplies replies = parseProbeReplies(bytes);
  const GraphicsSupport& s = replies.support;
  check((s.cellWidth == 0 && s.cellHeight == 0) || plausibleCellSize(s.cellWidth, s.cellHeight));
  return 0;
}
