#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "platform/devices.h"

namespace tvx::platform {

// For a print queue that ejects the last page itself (a text job on an
// office printer): the table's closing form feed, and the line end after
// it, would only add a blank page. So a form feed followed by nothing but
// line ends is held back until more text comes, and dropped at close().
// Form feeds inside the output go through.
class PageEjectingChannel : public OutputChannel {
 public:
  explicit PageEjectingChannel(std::unique_ptr<OutputChannel> inner) : inner_(std::move(inner)) {}

  void write(std::string_view bytes) override;
  void close() override { inner_->close(); }
  void abandon() noexcept override { inner_->abandon(); }

 private:
  std::unique_ptr<OutputChannel> inner_;
  // A form feed and the line ends after it, all at the end of the output.
  std::string held_;
};

}  // namespace tvx::platform
