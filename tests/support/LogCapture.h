#pragma once

// Routes spdlog's default logger into memory while alive, so a test can read what was logged.
// Lines look like "warning|the message".

#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <spdlog/sinks/ostream_sink.h>
#include <spdlog/spdlog.h>

namespace skytest {

class LogCapture {
 public:
  LogCapture() : previous_(spdlog::default_logger()) {
    auto sink = std::make_shared<spdlog::sinks::ostream_sink_mt>(out_);
    auto logger = std::make_shared<spdlog::logger>("captured", sink);
    logger->set_pattern("%l|%v");
    logger->set_level(spdlog::level::trace);
    spdlog::set_default_logger(logger);
  }
  ~LogCapture() { spdlog::set_default_logger(previous_); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::string All() const { return out_.str(); }

  // Lines of one level ("error", "warning", "info", ...), with the level prefix.
  std::vector<std::string> Lines(std::string_view level) const {
    std::vector<std::string> lines;
    std::istringstream in(out_.str());
    const std::string prefix = std::string(level) + "|";
    for (std::string line; std::getline(in, line);)
      if (line.starts_with(prefix)) lines.push_back(line);
    return lines;
  }

  // How often `needle` occurs in everything logged.
  int Count(std::string_view needle) const {
    const std::string s = out_.str();
    int n = 0;
    for (size_t p = s.find(needle); p != std::string::npos; p = s.find(needle, p + 1)) ++n;
    return n;
  }

 private:
  std::ostringstream out_;
  std::shared_ptr<spdlog::logger> previous_;
};

}  // namespace skytest
