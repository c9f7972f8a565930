/*
 * Opens the stream for a dump or trace and turns a failed open or write into an exception naming
 * the target.
 */
#include "engine/app/OutputTarget.h"

#include <iostream>
#include <stdexcept>

namespace eng {

OutputTarget::OutputTarget(const std::string& target) {
  if (IsStandardOutput(target)) {
    standard_ = &std::cout;
    return;
  }
  file_.open(target);
  if (!file_) throw std::runtime_error("cannot write " + target);
}

void OutputTarget::WriteText(const std::string& target, const std::string& text) {
  OutputTarget out(target);
  out.stream() << text << '\n';
  // Flushing first lets the check below see a write that fails late.
  out.stream().flush();
  if (!out.stream()) throw std::runtime_error("cannot write " + target);
}

}  // namespace eng
