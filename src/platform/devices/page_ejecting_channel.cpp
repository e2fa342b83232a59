#include "platform/devices/page_ejecting_channel.h"

namespace tvx::platform {

namespace {

// Where a closing form feed starts in `text`: the last form feed, if only
// line ends follow it; npos otherwise.
std::size_t closingFormFeed(std::string_view text) {
  std::size_t end = text.find_last_not_of("\r\n");
  if (end == std::string_view::npos || text[end] != '\f') return std::string_view::npos;
  return end;
}

}  // namespace

void PageEjectingChannel::write(std::string_view bytes) {
  if (bytes.empty()) return;
  std::string text = std::move(held_);
  text.append(bytes);
  held_.clear();
  std::size_t start = closingFormFeed(text);
  if (start != std::string::npos) {
    held_ = text.substr(start);
    text.resize(start);
  }
  if (!text.empty()) inner_->write(text);
}

}  // namespace tvx::platform
