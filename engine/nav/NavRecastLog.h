#pragma once

#include <Recast.h>

#include <string>

namespace eng {

// Internal: the Recast context of one tile's bake. Keeps the errors Recast reports, so a failed step can
// say why; one per tile, so threads never share it.
class NavRecastLog : public rcContext {
 public:
  NavRecastLog() : rcContext(true) { enableTimer(false); }

  const std::string& errors() const { return errors_; }
  void Clear() { errors_.clear(); }

 protected:
  void doLog(const rcLogCategory category, const char* msg, const int len) override {
    if (category != RC_LOG_ERROR) return;
    if (!errors_.empty()) errors_ += "; ";
    errors_.append(msg, static_cast<size_t>(len));
  }

 private:
  std::string errors_;
};

}  // namespace eng
