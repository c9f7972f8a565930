/*
 * Keeps a list of running tween jobs and moves each one forward every OnTween. From, To and Punch
 * all go through Begin, which removes the object's earlier job for the same property and carries
 * its resting values into the new one, then set the start and end themselves. Advance counts the
 * delay, captures a late start where asked, and has Write put the value on the object. Completion
 * callbacks are gathered during the pass and called after it.
 */
#include "engine/tween/Tweens.h"

#include <algorithm>
#include <stdexcept>

#include "engine/app/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteRenderer2D.h"
#include "engine/ui/Text.h"

namespace eng {

namespace {

glm::vec4* ColorOf(Component& c) {
  if (auto* i = dynamic_cast<Image*>(&c)) return &i->color;
  if (auto* t = dynamic_cast<Text*>(&c)) return &t->color;
  if (auto* s = dynamic_cast<SpriteRenderer2D*>(&c)) return &s->color;
  return nullptr;
}

// Walks the whole subtree, so one fade gets a channel for each coloured component on the object
// and below it.
void CollectColors(GameObject& go, std::vector<Component*>& out) {
  for (const auto& c : go.components())
    if (ColorOf(*c)) out.push_back(c.get());
  for (Transform* child : go.transform().children()) CollectColors(child->gameObject(), out);
}

glm::vec3 ReadVector(GameObject& go, Tweens::Property p, bool local) {
  if (p == Tweens::Property::Scale) return go.transform().localScale();
  return local ? go.transform().localPosition() : go.transform().position();
}

// A resting position recorded in one space, expressed in the other.
glm::vec3 ConvertPosition(const GameObject& go, glm::vec3 v, bool fromLocal, bool toLocal) {
  // Without a parent, local and world positions are the same, so no conversion is needed.
  const Transform* parent = go.transform().parent();
  if (fromLocal == toLocal || !parent) return v;
  return toLocal ? parent->InverseTransformPoint(v) : parent->TransformPoint(v);
}

}  // namespace

Tweens& Tweens::Of(GameObject& go) {
  auto* t = go.world().engine().GetSystem<Tweens>();
  if (!t) throw std::logic_error("tween on \"" + go.name() + "\": no tween system installed (InstallTweens)");
  return *t;
}

// Vector properties give exactly one channel, which is why front() of a replaced job of the same
// property is valid. Alpha gives one per coloured component, and possibly none.
std::vector<Tweens::Channel> Tweens::Channels(GameObject& go, Property p, bool local, const Job* replaced) const {
  std::vector<Channel> out;
  if (p != Property::Alpha) {
    Channel c;
    c.start = c.end = ReadVector(go, p, local);
    c.rest = replaced ? replaced->channels.front().rest : c.start;
    // The old job may have worked in the other space. Its resting point has to be converted, or a
    // local offset would be taken for a world position.
    if (replaced && p == Property::Position) c.rest = ConvertPosition(go, c.rest, replaced->local, local);
    out.push_back(c);
    return out;
  }
  std::vector<Component*> colored;
  CollectColors(go, colored);
  for (Component* comp : colored) {
    Channel c;
    c.component = Ref<Component>(comp);
    c.start = c.end = c.rest = glm::vec3(ColorOf(*comp)->a, 0.f, 0.f);
    // Channels are matched by component, not by index, as the subtree may have changed. A
    // component the old job did not cover rests at its present alpha.
    if (replaced)
      for (const Channel& old : replaced->channels)
        if (old.component == comp) c.rest = old.rest;
    out.push_back(c);
  }
  return out;
}

// The returned reference points into jobs_ and holds only until that list changes, so callers
// finish setting up the job before anything else is started. A replaced job is dropped without its
// completion call.
Tweens::Job& Tweens::Begin(GameObject& go, Property p, const TweenArgs& args, Mode mode) {
  std::optional<Job> replaced;
  auto it =
      std::find_if(jobs_.begin(), jobs_.end(), [&](const Job& j) { return j.property == p && j.target.get() == &go; });
  if (it != jobs_.end()) {
    replaced = std::move(*it);
    jobs_.erase(it);
  }
  Job job;
  job.target = Ref<GameObject>(&go);
  job.property = p;
  job.local = args.isLocal;
  job.mode = mode;
  job.channels = Channels(go, p, args.isLocal, replaced ? &*replaced : nullptr);
  // Negative times count as 0. A duration of 0 finishes on the first update after the delay.
  job.delay = std::max(0.f, args.delay);
  job.duration = std::max(0.f, args.time);
  job.ease = args.easeType;
  job.onComplete = args.onComplete;
  job.driven = glm::bvec3(args.x.has_value(), args.y.has_value(), args.z.has_value());
  jobs_.push_back(std::move(job));
  return jobs_.back();
}

void Tweens::From(GameObject& go, Property p, const TweenArgs& args) {
  Job& job = Begin(go, p, args, Mode::Ease);
  for (Channel& c : job.channels) {
    // Built on the resting value rather than the current one. If a move from y = -1000 to rest at
    // 0 is restarted halfway, it ends at 0 again.
    c.end = c.rest;
    c.start = p == Property::Alpha ? glm::vec3(args.a.value_or(c.rest.x), 0.f, 0.f) : args.Apply(c.rest);
  }
  Write(job, 0.f);  // shows the start value at once, also through the delay
}

void Tweens::To(GameObject& go, Property p, const TweenArgs& args) {
  Job& job = Begin(go, p, args, Mode::Ease);
  for (Channel& c : job.channels) {
    c.end = p == Property::Alpha ? glm::vec3(args.a.value_or(c.start.x), 0.f, 0.f) : args.Apply(c.start);
    // The target becomes the resting value at once, so a From or Punch that interrupts this tween
    // settles on the target and not on a point along the way.
    c.rest = c.end;
  }
  // The values read above are provisional; CaptureStart reads them again when the delay has
  // passed.
  job.startsWhenDue = true;
}

void Tweens::Punch(GameObject& go, Property p, const TweenArgs& args) {
  Job& job = Begin(go, p, args, Mode::Punch);
  job.amount = p == Property::Alpha ? glm::vec3(args.a.value_or(0.f), 0.f, 0.f) : args.Amounts();
  for (Channel& c : job.channels) c.start = c.end = c.rest;
}

// Called from Advance, which has already checked that the target exists. If the arguments name
// only x = 10 and the object is at (0, 3, 0) when the delay ends, the end becomes (10, 3, 0).
void Tweens::CaptureStart(Job& job) {
  GameObject* go = job.target.get();
  for (Channel& c : job.channels) {
    if (job.property != Property::Alpha) {
      const glm::vec3 now = ReadVector(*go, job.property, job.local);
      // Axes the tween does not drive stay with whoever else moves them.
      for (int i = 0; i < 3; ++i)
        if (!job.driven[i]) c.end[i] = now[i];
      c.start = now;
      c.rest = c.end;
    } else if (auto* comp = c.component.get()) {
      c.start.x = ColorOf(*comp)->a;
    }
  }
  job.startsWhenDue = false;
}

// t is progress after the delay. From 1 upwards the stored end or resting value is written
// directly, so no rounding remainder stays behind.
void Tweens::Write(const Job& job, float t) {
  GameObject* go = job.target.get();
  if (!go) return;
  for (const Channel& c : job.channels) {
    glm::vec3 v;
    if (job.mode == Mode::Punch)
      v = t >= 1.f ? c.rest : c.rest + job.amount * Ease::Punch(t);
    else
      v = t >= 1.f ? c.end : c.start + (c.end - c.start) * Ease::Evaluate(job.ease, t);
    switch (job.property) {
      case Property::Scale: go->transform().setLocalScale(v); break;
      case Property::Position:
        if (job.local)
          go->transform().setLocalPosition(v);
        else
          go->transform().setPosition(v);
        break;
      case Property::Alpha:
        // A component may have gone since the tween began; its channel is then skipped and the
        // others carry on.
        if (Component* comp = c.component.get()) ColorOf(*comp)->a = v.x;
        break;
    }
  }
}

bool Tweens::Advance(Job& job, float dt, std::vector<std::function<void()>>& done) {
  GameObject* go = job.target.get();
  if (!go || go->destroyPending()) return true;
  // Returns before time is added, so neither the delay nor the tween itself moves on while the
  // object is inactive.
  if (!go->activeInHierarchy()) return false;
  job.elapsed += dt;
  if (job.elapsed < job.delay) return false;
  if (job.startsWhenDue) CaptureStart(job);
  // Time beyond the delay counts towards the tween: with a delay of 0.5, a duration of 1 and 0.75
  // elapsed, t is 0.25. The zero case avoids a division by zero.
  const float t = job.duration <= 0.f ? 1.f : (job.elapsed - job.delay) / job.duration;
  Write(job, std::min(t, 1.f));
  if (t < 1.f) return false;
  if (job.onComplete) done.push_back(job.onComplete);
  return true;
}

void Tweens::OnTween(float dt) {
  std::vector<std::function<void()>> done;
  std::vector<Job> running;
  running.swap(jobs_);  // completion calls may start new tweens
  std::vector<Job> kept;
  for (Job& job : running)
    if (!Advance(job, dt, done)) kept.push_back(std::move(job));
  // Anything added to jobs_ during the loop is kept behind the surviving jobs.
  for (Job& j : jobs_) kept.push_back(std::move(j));
  jobs_.swap(kept);
  // Called once jobs_ is complete again, so a callback can start, replace or stop tweens without
  // disturbing a list that is being walked.
  for (const auto& f : done) f();
}

// Leaves the property at whatever value was last written and makes no completion call.
void Tweens::Stop(GameObject& go) {
  std::erase_if(jobs_, [&](const Job& j) { return j.target.get() == &go; });
}

int Tweens::Count(const GameObject& go) const {
  return static_cast<int>(
      std::count_if(jobs_.begin(), jobs_.end(), [&](const Job& j) { return j.target.get() == &go; }));
}

}  // namespace eng
