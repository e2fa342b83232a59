#pragma once
#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>

namespace tvx::testing {

// A pseudo-terminal made for one test, standing in for a printer on a
// serial line: the program writes to path(), the test plays the printer on
// the other side. stall() fills the line until it takes no more, the way a
// printer that stops reading leaves it; read() takes what arrived.
class TestPty {
 public:
  TestPty() {
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0)
      throw std::runtime_error("no pseudo-terminal");
    path_ = ::ptsname(master_);
    // Held open so the line stays up whatever the program does with it.
    slave_ = ::open(path_.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
    if (slave_ < 0) throw std::runtime_error("cannot open " + path_);
    termios modes{};
    ::tcgetattr(slave_, &modes);
    ::cfmakeraw(&modes);
    ::tcsetattr(slave_, TCSANOW, &modes);
  }
  ~TestPty() {
    if (slave_ >= 0) ::close(slave_);
    closeMaster();
  }
  TestPty(const TestPty&) = delete;
  TestPty& operator=(const TestPty&) = delete;

  const std::string& path() const { return path_; }

  // Writes from the program's side until the line is full. The kernel
  // moves data along its buffers in the background, so it is filled again
  // until a round finds no room at all.
  void stall() {
    const std::string block(1024, '#');
    for (;;) {
      std::size_t round = 0;
      for (;;) {
        ssize_t n = ::write(slave_, block.data(), block.size());
        if (n <= 0) break;
        round += static_cast<std::size_t>(n);
      }
      if (round == 0) return;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
  }

  // Up to `limit` bytes that have arrived, waiting at most `wait` for them.
  std::string read(std::size_t limit, std::chrono::milliseconds wait) {
    pollfd p{master_, POLLIN, 0};
    if (::poll(&p, 1, static_cast<int>(wait.count())) <= 0) return {};
    std::string bytes(limit, '\0');
    ssize_t n = ::read(master_, bytes.data(), bytes.size());
    bytes.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
    return bytes;
  }

  // The printer side goes away: the line is hung up.
  void closeMaster() {
    if (master_ >= 0) ::close(master_);
    master_ = -1;
  }

 private:
  int master_ = -1;
  int slave_ = -1;
  std::string path_;
};

}  // namespace tvx::testing
