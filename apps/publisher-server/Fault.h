#pragma once

#include <optional>
#include <string>

namespace publisher {

// A way for the server to misbehave on a path, for tests and for trying the game's fallbacks:
// answer late, answer with an error status, drop the connection halfway through the body, never
// answer (until the server stops), answer 200 with bytes that are no document, reset the
// connection before answering, send a body without end, or send the real answer but vanish after
// its first bytes.
struct Fault {
  enum class Kind { Slow, Status, Drop, Hang, Garbage, Reset, Huge, Cut };
  Kind kind = Kind::Status;
  int value = 0;  // milliseconds for Slow, the status for Status, the bytes sent for Cut

  // "slow:MS", "status:N", "drop", "hang", "garbage", "reset", "huge" or "cut:BYTES"; nothing
  // when the text is none of them.
  static std::optional<Fault> Parse(const std::string& text);
  // The forms Parse takes, for usage messages.
  static const char* Forms() { return "slow:MS|status:N|drop|hang|garbage|reset|huge|cut:BYTES"; }
};

}  // namespace publisher
