// An input script: any bytes parse to events or fail with an InputScriptError (no other exception),
// and parsed events come sorted by time, each naming its place in the file.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/input/InputScript.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    const auto script = eng::InputScript::Parse(std::string(reinterpret_cast<const char*>(data), size), "fuzz.json");
    const auto& events = script.events();
    for (std::size_t i = 0; i < events.size(); ++i) {
      if (events[i].index >= events.size() || !(events[i].at >= 0.0)) std::abort();
      if (i > 0 && events[i].at < events[i - 1].at) std::abort();
    }
  } catch (const eng::InputScriptError&) {
  }
  return 0;
}
