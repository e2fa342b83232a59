#pragma once
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "support/loopback_socket.h"

namespace tvx::testing {

// A server on a free loopback port that takes every connection and never
// answers, the way a hung print service does. server() is "127.0.0.1:PORT".
class SilentListener {
 public:
  SilentListener() {
    LoopbackSocket listening = listenOnLoopback(16);
    socket_ = listening.fd;
    server_ = listening.server;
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
    LoopbackSocket listening = listenOnLoopback(0);
    socket_ = listening.fd;
    server_ = listening.server;
    // Connections nobody takes fill the backlog.
    for (int i = 0; i < 3; ++i) {
      const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
      ::connect(fd, reinterpret_cast<sockaddr*>(&listening.address), sizeof listening.address);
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
