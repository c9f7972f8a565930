// The game's document, downloaded or shipped: any bytes parse to a record or to nothing, and a
// record written back parses to the same record.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "services/BaseData.h"
#include "services/RecordJson.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto record = RecordJson::Parse<BaseData>(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!record) return 0;
  const nlohmann::json written = RecordJson::Write(*record);
  const auto again = RecordJson::Parse<BaseData>(written.dump());
  if (!again || RecordJson::Write(*again) != written) std::abort();
  return 0;
}
