#pragma once

namespace publisher {

// Aborts one accepted connection of this process with a TCP reset, as a server host that crashed
// or a middlebox that gave up would: the peer reads "connection reset by peer", not an orderly
// end. The HTTP library does not hand its sockets to handlers, so the socket is found by its two
// ports; its number is then taken over by /dev/null, so the library's later writes and its close
// go nowhere instead of to a reused descriptor.
class ConnectionReset {
 public:
  // False when no socket of this process joins these ports.
  static bool Abort(int localPort, int remotePort);
};

}  // namespace publisher
