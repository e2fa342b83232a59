#pragma once
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <stdexcept>
#include <string>

namespace tvx::testing {

inline sockaddr_in loopbackAddress(int port) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  return address;
}

// A socket listening on a free loopback port, so tests running side by side
// never clash; server is "127.0.0.1:PORT", the form CUPS_SERVER takes.
struct LoopbackSocket {
  int fd = -1;
  sockaddr_in address{};
  std::string server;
};

inline LoopbackSocket listenOnLoopback(int backlog) {
  LoopbackSocket s;
  s.fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  s.address = loopbackAddress(0);
  socklen_t length = sizeof s.address;
  if (s.fd < 0 || ::bind(s.fd, reinterpret_cast<sockaddr*>(&s.address), length) != 0 ||
      ::listen(s.fd, backlog) != 0 ||
      ::getsockname(s.fd, reinterpret_cast<sockaddr*>(&s.address), &length) != 0) {
    if (s.fd >= 0) ::close(s.fd);
    throw std::runtime_error("cannot listen on loopback");
  }
  s.server = "127.0.0.1:" + std::to_string(ntohs(s.address.sin_port));
  return s;
}

}  // namespace tvx::testing
