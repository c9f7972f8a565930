#pragma once

#include <filesystem>
#include <mutex>
#include <nlohmann/json.hpp>

namespace sdk::analytics {

// Appends one JSON object per line to a file in the data folder; any thread may write. A line
// that cannot be written is dropped with a log line: reports never stop the game.
class PageLineWriter {
 public:
  explicit PageLineWriter(std::filesystem::path file) : file_(std::move(file)) {}

  void Write(const nlohmann::json& line);
  const std::filesystem::path& file() const { return file_; }

 private:
  std::mutex lock_;
  std::filesystem::path file_;
};

}  // namespace sdk::analytics
