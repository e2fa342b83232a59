#pragma once
#include <string>
#include <string_view>

namespace tvx::platform {

// Where an encoder puts its bytes: the terminal, or a string in a test.
class ByteSink {
 public:
  virtual ~ByteSink() = default;
  virtual void write(std::string_view bytes) = 0;
};

class StringSink : public ByteSink {
 public:
  void write(std::string_view bytes) override { this->bytes.append(bytes); }
  std::string bytes;
};

}  // namespace tvx::platform
