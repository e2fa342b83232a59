/*
 * Converts each piece of text on its own and hands the result to the channel it owns, while close
 * and abandon pass straight through; that channel must not be null.
 */
#pragma once
#include <memory>
#include <string_view>
#include <utility>

#include "platform/cp437.h"
#include "platform/devices.h"

namespace tvx::platform {

// Passes the program's code-page-437 output on as UTF-8 text.
class Utf8TextChannel : public OutputChannel {
 public:
  explicit Utf8TextChannel(std::unique_ptr<OutputChannel> inner) : inner_(std::move(inner)) {}

  void write(std::string_view bytes) override { inner_->write(printTextToUtf8(bytes)); }
  void close() override { inner_->close(); }
  void abandon() noexcept override { inner_->abandon(); }

 private:
  std::unique_ptr<OutputChannel> inner_;
};

}  // namespace tvx::platform
