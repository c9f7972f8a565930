#include "soak/MemorySampler.h"

#include <unistd.h>

#include <fstream>

#include "engine/app/Engine.h"

MemorySampler::MemorySampler(eng::Engine& engine, double everySeconds, std::shared_ptr<Samples> out)
    : engine_(engine), every_(everySeconds), out_(std::move(out)) {}

double MemorySampler::ResidentMb() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  if (!(statm >> pages >> resident)) return 0.0;
  return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

void MemorySampler::OnEndOfFrame() {
  const double now = engine_.time().unscaledTime();
  if (now < nextAt_) return;
  nextAt_ = now + every_;
  out_->push_back({now, engine_.scenes().GetActiveScene().name, ResidentMb()});
}
