#pragma once
#include <memory>
#include <string_view>
#include <utility>

#include "platform/devices.h"

namespace tvx::platform {

// For a print queue that ejects the last page itself (a text job on an
// office printer): the table's closing form feed would only add a blank
// page, so a form feed at the very end of the output is held back and
// dropped at close(). Form feeds inside the output go through.
class PageEjectingChannel : public OutputChannel {
 public:
  explicit PageEjectingChannel(std::unique_ptr<OutputChannel> inner) : inner_(std::move(inner)) {}

  void write(std::string_view bytes) override {
    if (bytes.empty()) return;
    if (heldFormFeed_) inner_->write("\f");
    heldFormFeed_ = bytes.back() == '\f';
    if (heldFormFeed_) bytes.remove_suffix(1);
    if (!bytes.empty()) inner_->write(bytes);
  }
  void close() override { inner_->close(); }
  void abandon() noexcept override { inner_->abandon(); }

 private:
  std::unique_ptr<OutputChannel> inner_;
  bool heldFormFeed_ = false;
};

}  // namespace tvx::platform
