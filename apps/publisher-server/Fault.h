#pragma once

#include <optional>
#include <string>

namespace publisher {

// A way for the server to misbehave on a path, for tests and for trying the game's fallbacks:
// answer late, answer with an error status, drop the connection halfway through the body, never
// answer (until the server stops), or answer 200 with bytes that are no document.
struct Fault {
  enum class Kind { Slow, Status, Drop, Hang, Garbage };
  Kind kind = Kind::Status;
  int value = 0;  // milliseconds for Slow, the status for Status

  // "slow:MS", "status:N", "drop", "hang" or "garbage"; nothing when the text is none of them.
  static std::optional<Fault> Parse(const std::string& text);
};

}  // namespace publisher
