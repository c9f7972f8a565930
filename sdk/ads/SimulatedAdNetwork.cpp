/*
 * Plays one ad network from its settings and a seeded generator. Load draws a request's fate and
 * queues it; Tick passes due requests to the worker thread, which sets the ready flag and then
 * calls the handler. Show clears that flag once the overlay has accepted the ad. readyLock_ guards
 * the ready flags alone, so calls that touch the queue, generator or counters must not overlap.
 */
#include "sdk/ads/SimulatedAdNetwork.h"

#include <algorithm>

#include <spdlog/spdlog.h>

namespace sdk::ads {

SimulatedAdNetwork::SimulatedAdNetwork(DeviceThread& device, AdOverlay& overlay,
                                       std::optional<AdNetworkSettings> settings, std::uint32_t seed)
    : device_(device), overlay_(overlay), settings_(std::move(settings)), random_(seed) {}

bool SimulatedAdNetwork::Draw(double share) {
  return std::uniform_real_distribution<double>(0.0, 1.0)(random_) < share;
}

// Work for the worker thread; it returns nothing for the main queue, the handler decides where
// its answer goes.
void SimulatedAdNetwork::Answer(std::function<void()> work) {
  device_.Run([work = std::move(work)]() -> MainQueue::Answer {
    work();
    return nullptr;
  });
}

void SimulatedAdNetwork::Load(AdKind kind, LoadHandler done, double now) {
  if (off()) return;
  if (IsReady(kind)) return Answer([done] { done({true, {}}); });
  ++requests_[Index(kind)];
  // A hanging request is counted but not queued, so its handler is never called.
  if (Draw(settings_->hang)) return spdlog::debug("ads: {} leaves a request unanswered", settings_->name);
  const bool filled = Draw(settings_->fill);
  // An unfilled request skips this draw, so the number and order of draws shape what a seed
  // produces later. An expired ad is reported as loaded yet never becomes ready.
  const bool expired = filled && Draw(settings_->expire);
  pending_.push_back({kind, now + settings_->latency, filled, expired, std::move(done)});
}

bool SimulatedAdNetwork::IsReady(AdKind kind) const {
  const std::lock_guard<std::mutex> guard(readyLock_);
  return ready_[Index(kind)];
}

void SimulatedAdNetwork::Tick(double now) {
  // Requests still waiting move to the front, due ones to the back, both in request order. At now
  // = 2, due times 3, 1, 2 leave 3 queued and answer 1, then 2.
  const auto due = std::stable_partition(pending_.begin(), pending_.end(), [now](const Pending& p) { return p.due > now; });
  for (auto it = due; it != pending_.end(); ++it) {
    Answer([this, p = std::move(*it), error = settings_ ? settings_->error : std::string()] {
      {
        const std::lock_guard<std::mutex> guard(readyLock_);
        ready_[Index(p.kind)] = ready_[Index(p.kind)] || (p.filled && !p.expired);
      }
      // The lock is released by now, so the handler may call IsReady without a deadlock.
      if (p.done) p.done(p.filled ? LoadResult{true, {}} : LoadResult{false, error});
    });
  }
  pending_.erase(due, pending_.end());
}

bool SimulatedAdNetwork::Show(AdKind kind, AdShowHandlers handlers, double now) {
  if (off() || overlay_.open() || !IsReady(kind)) return false;
  AdOverlay::Ad ad;
  ad.kind = kind;
  ad.network = settings_->name;
  ad.closeAfter = settings_->closeAfter;
  ad.videoLength = settings_->videoLength;
  if (kind == AdKind::RewardedVideo && handlers.rewarded)
    ad.rewarded = [this, h = handlers.rewarded] { Answer(h); };
  if (handlers.closed) ad.closed = [this, h = handlers.closed] { Answer(h); };
  if (!overlay_.Open(std::move(ad), now)) return false;
  {
    const std::lock_guard<std::mutex> guard(readyLock_);
    ready_[Index(kind)] = false;
  }
  ++shows_[Index(kind)];
  spdlog::info("ads: {} shows its {}", settings_->name, kind == AdKind::Interstitial ? "interstitial" : "rewarded video");
  return true;
}

}  // namespace sdk::ads
