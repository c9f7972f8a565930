/*
 * Opens, appends to and closes the file for each line under one lock, so threads cannot mix their
 * lines.
 */
#include "sdk/analytics/PageLineWriter.h"

#include <spdlog/spdlog.h>

#include <fstream>

namespace sdk::analytics {

void PageLineWriter::Write(const nlohmann::json& line) {
  const std::lock_guard<std::mutex> guard(lock_);
  std::error_code ec;
  if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), ec);
  std::ofstream out(file_, std::ios::app);
  // dump() without an indent escapes line breaks inside texts.
  out << line.dump() << '\n';
  if (!out) spdlog::warn("analytics: cannot append to {}", file_.string());
}

}  // namespace sdk::analytics
