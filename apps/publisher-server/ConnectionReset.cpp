/*
 * Finds one of this process's sockets by its two port numbers and closes it so that the peer gets
 * a reset. Abort walks the process's own descriptor table, Joins compares the ports at both ends
 * of each descriptor, and the first match is closed by putting another file in its place.
 */
#include "ConnectionReset.h"

#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace publisher {

namespace {

int PortOf(const sockaddr_storage& a) {
  if (a.ss_family == AF_INET) return ntohs(reinterpret_cast<const sockaddr_in&>(a).sin_port);
  if (a.ss_family == AF_INET6) return ntohs(reinterpret_cast<const sockaddr_in6&>(a).sin6_port);
  // No real port is negative, so a Unix socket never matches.
  return -1;
}

bool Joins(int fd, int localPort, int remotePort) {
  sockaddr_storage local{}, remote{};
  socklen_t ln = sizeof local, rn = sizeof remote;
  // These calls fail on files, pipes and listening sockets, which leaves connected sockets to
  // compare.
  if (getsockname(fd, reinterpret_cast<sockaddr*>(&local), &ln) != 0) return false;
  if (getpeername(fd, reinterpret_cast<sockaddr*>(&remote), &rn) != 0) return false;
  return PortOf(local) == localPort && PortOf(remote) == remotePort;
}

}  // namespace

bool ConnectionReset::Abort(int localPort, int remotePort) {
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd", ec)) {
    int fd = -1;
    try {
      fd = std::stoi(entry.path().filename().string());
    } catch (const std::exception&) {
      continue;
    }
    if (!Joins(fd, localPort, remotePort)) continue;
    const linger now{1, 0};  // closing with a zero linger sends RST and drops unsent data
    setsockopt(fd, SOL_SOCKET, SO_LINGER, &now, sizeof now);
    const int null = open("/dev/null", O_RDWR | O_CLOEXEC);
    if (null < 0) return false;
    dup2(null, fd);  // closes the socket (the reset) and keeps the number taken
    close(null);
    return true;
  }
  return false;
}

}  // namespace publisher
