/*
 * Schedules a single message to the wired object and logs a warning if nobody receives it.
 */
#include "state/CutSceneEnd.h"

#include <spdlog/spdlog.h>

#include "engine/core/GameObject.h"

// A delay of 1.5 and a clip of 8 seconds give 9.5; without a clip only the delay counts.
void CutSceneEnd::Start() { Invoke("End", delay + (clip ? static_cast<float>(clip->length()) : 0.f)); }

void CutSceneEnd::End() {
  if (!target || target->SendMessage(method) == 0) spdlog::warn("cut scene end: nothing takes \"{}\"", method);
}

void CutSceneEnd::Describe(eng::ClassBuilder<CutSceneEnd>& c) {
  c.Field("clip", &CutSceneEnd::clip)
      .Field("delay", &CutSceneEnd::delay)
      .Field("target", &CutSceneEnd::target)
      .Field("method", &CutSceneEnd::method)
      .Method("End", &CutSceneEnd::End);
}
