#pragma once
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace tvx::testing {

// A server on a free loopback port that takes every connection and never
// answers, the way a hung print service does. server() is "127.0.0.1:PORT".
class SilentListener {
 public:
  SilentListener() {
    socket_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (socket_ < 0 || ::bind(socket_, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        ::listen(socket_, 16) != 0 ||
        ::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
      throw std::runtime_error("cannot listen on loopback");
    server_ = "127.0.0.1:" + std::to_string(ntohs(address.sin_port));
    acceptor_ = std::thread([this] { holdConnections(); });
  }
  ~SilentListener() {
    stop_ = true;
    acceptor_.join();
    for (int fd : held_) ::close(fd);
    ::close(socket_);
  }
  SilentListener(const SilentListener&) = delete;
  SilentListener& operator=(const SilentListener&) = delete;

  const std::string& server() const { return server_; }
  // How many connections it has taken so far.
  int connections() const { return connections_; }

 private:
  void holdConnections() {
    while (!stop_) {
      pollfd p{socket_, POLLIN, 0};
      if (::poll(&p, 1, 50) <= 0) continue;
      int fd = ::accept4(socket_, nullptr, nullptr, SOCK_CLOEXEC);
      if (fd < 0) continue;
      held_.push_back(fd);
      ++connections_;
    }
  }

  int socket_ = -1;
  std::string server_;
  std::thread acceptor_;
  std::atomic<bool> stop_ = false;
  std::atomic<int> connections_ = 0;
  std::vector<int> held_;
};

// A server on a free loopback port that never even takes a connection: its
// backlog is full, so the system drops every further handshake, the way a
// print server behind a dead link looks. server() is "127.0.0.1:PORT".
class UnansweredListener {
 public:
  UnansweredListener() {
    socket_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (socket_ < 0 || ::bind(socket_, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        ::listen(socket_, 0) != 0 ||
        ::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
      throw std::runtime_error("cannot listen on loopback");
    server_ = "127.0.0.1:" + std::to_string(ntohs(address.sin_port));
    // Connections nobody takes fill the backlog.
    for (int i = 0; i < 3; ++i) {
      const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
      ::connect(fd, reinterpret_cast<sockaddr*>(&address), length);
      fillers_.push_back(fd);
    }
  }
  ~UnansweredListener() {
    for (int fd : fillers_) ::close(fd);
    ::close(socket_);
  }
  UnansweredListener(const UnansweredListener&) = delete;
  UnansweredListener& operator=(const UnansweredListener&) = delete;

  const std::string& server() const { return server_; }

 private:
  int socket_ = -1;
  std::string server_;
  std::vector<int> fillers_;
};

}  // namespace tvx::testing
