#pragma once

#include <fstream>
#include <ostream>
#include <string>

namespace eng {

// Where a dump or trace goes: the named file, or standard output for "-".
class OutputTarget {
 public:
  static constexpr const char* kStandardOutput = "-";
  static bool IsStandardOutput(const std::string& target) { return target == kStandardOutput; }

  // Throws std::runtime_error naming the file when it cannot be written.
  explicit OutputTarget(const std::string& target);
  std::ostream& stream() { return file_.is_open() ? static_cast<std::ostream&>(file_) : *standard_; }
  // Writes the text and a newline in one go, flushed.
  static void WriteText(const std::string& target, const std::string& text);

 private:
  std::ofstream file_;
  std::ostream* standard_ = nullptr;
};

}  // namespace eng
