/*
 * Samples resident memory at the end of a frame, once the interval has passed, into a vector
 * shared with the caller and, given a path, into a CSV file.
 */
#include "soak/MemorySampler.h"

#include <unistd.h>

#include <stdexcept>

#include "engine/app/Engine.h"

MemorySampler::MemorySampler(eng::Engine& engine, double everySeconds, std::shared_ptr<Samples> out,
                             const std::filesystem::path& csv)
    : engine_(engine), every_(everySeconds), out_(std::move(out)) {
  if (csv.empty()) return;
  if (csv.has_parent_path()) std::filesystem::create_directories(csv.parent_path());
  csv_.open(csv);
  if (!csv_) throw std::runtime_error("cannot write " + csv.string());
  csv_ << "seconds,scene,mb\n" << std::flush;
}

double MemorySampler::ResidentMb() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  if (!(statm >> pages >> resident)) return 0.0;
  // The file counts pages: 25600 resident pages of 4096 bytes give 100 MiB.
  return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

void MemorySampler::OnEndOfFrame() {
  const double now = engine_.time().unscaledTime();
  if (now < nextAt_) return;
  // Counted from this frame, not from the missed due time, so a long frame yields one sample
  // instead of a burst.
  nextAt_ = now + every_;
  out_->push_back({now, engine_.scenes().GetActiveScene().name, ResidentMb()});
  if (csv_.is_open()) csv_ << out_->back().at << "," << out_->back().scene << "," << out_->back().mb << std::endl;
}
