// The time service's reply: any bytes give a real date and time or nothing.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "services/NetworkTime.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto t = NetworkTime::Parse(std::string_view(reinterpret_cast<const char*>(data), size));
  if (t && DateTime::FromText(t->ToText()) != t) std::abort();
  return 0;
}
