#pragma once
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "support/loopback_socket.h"

namespace tvx::testing {

// A relay on a free loopback port in front of a print service on
// `upstreamPort`: it passes every request and answer through, until a
// client streams a document (a request sent in chunks). From then on that
// connection goes silent: it takes whatever comes and passes on and answers
// nothing, the way a print service that hangs mid-job does. Other
// connections go on passing. server() is "127.0.0.1:PORT".
class StallingRelay {
 public:
  explicit StallingRelay(int upstreamPort) : upstreamPort_(upstreamPort) {
    LoopbackSocket listening = listenOnLoopback(16);
    socket_ = listening.fd;
    server_ = listening.server;
    acceptor_ = std::thread([this] { acceptConnections(); });
  }
  ~StallingRelay() {
    stop_ = true;
    acceptor_.join();
    for (std::thread& relay : relays_) relay.join();
    ::close(socket_);
  }
  StallingRelay(const StallingRelay&) = delete;
  StallingRelay& operator=(const StallingRelay&) = delete;

  const std::string& server() const { return server_; }
  // Whether a connection has gone silent.
  bool stalled() const { return stalled_; }

 private:
  void acceptConnections() {
    while (!stop_) {
      pollfd p{socket_, POLLIN, 0};
      if (::poll(&p, 1, 50) <= 0) continue;
      const int client = ::accept4(socket_, nullptr, nullptr, SOCK_CLOEXEC);
      if (client < 0) continue;
      relays_.emplace_back([this, client] { relay(client); });
    }
  }

  void relay(int client) {
    const int service = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address = loopbackAddress(upstreamPort_);
    if (service < 0 ||
        ::connect(service, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
      ::close(client);
      if (service >= 0) ::close(service);
      return;
    }
    bool silent = false;
    std::string seen;  // of the client's bytes, to find a chunked request
    char buffer[65536];
    while (!stop_) {
      pollfd fds[2] = {{client, POLLIN, 0}, {service, POLLIN, 0}};
      if (::poll(fds, 2, 50) <= 0) continue;
      if (fds[0].revents) {
        const ssize_t n = ::read(client, buffer, sizeof buffer);
        if (n <= 0) break;
        if (!silent) {
          seen.append(buffer, static_cast<std::size_t>(n));
          silent = seen.find("Transfer-Encoding: chunked") != std::string::npos;
          if (silent) stalled_ = true;
          if (seen.size() > 4096) seen.erase(0, seen.size() - 64);
        }
        if (!silent && ::write(service, buffer, static_cast<std::size_t>(n)) != n) break;
      }
      if (fds[1].revents) {
        const ssize_t n = ::read(service, buffer, sizeof buffer);
        if (n <= 0) break;
        if (!silent && ::write(client, buffer, static_cast<std::size_t>(n)) != n) break;
      }
    }
    ::close(client);
    ::close(service);
  }

  int upstreamPort_;
  int socket_ = -1;
  std::string server_;
  std::thread acceptor_;
  std::vector<std::thread> relays_;
  std::atomic<bool> stop_ = false;
  std::atomic<bool> stalled_ = false;
};

}  // namespace tvx::testing
