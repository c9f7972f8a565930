#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <vector>

#include "engine/app/EngineSystem.h"
#include "engine/core/Ref.h"
#include "engine/tween/TweenArgs.h"

namespace eng {

class Component;
class Engine;
class GameObject;

// Runs the tweens in scaled time after LateUpdate, so a time scale of 0 holds them. A tween of an
// inactive object waits; one whose object is destroyed ends quietly (no completion call).
//
// One tween per property (scale, position, alpha) and object: starting another replaces it. The
// new one rests where the old one would have ended, so a "from" or a punch started again
// mid-flight returns to the true resting value instead of drifting, and a "to" carries on from
// where the property is now.
class Tweens : public EngineSystem {
 public:
  enum class Property { Scale, Position, Alpha };

  const char* name() const override { return "tweens"; }
  void OnTween(float dt) override;

  // The value jumps to `value` now and eases back to where it rests.
  void From(GameObject& go, Property p, const TweenArgs& args);
  // Eases from the current value to the given one.
  void To(GameObject& go, Property p, const TweenArgs& args);
  // A decaying oscillation of `args` amounts around the resting value.
  void Punch(GameObject& go, Property p, const TweenArgs& args);

  void Stop(GameObject& go);
  int Count(const GameObject& go) const;
  int Count() const { return static_cast<int>(jobs_.size()); }

  // The Tweens of the object's engine; throws std::logic_error when none is installed.
  static Tweens& Of(GameObject& go);

 private:
  enum class Mode { Ease, Punch };
  struct Channel {             // one animated value: a vector, or one colour's alpha in .x
    Ref<Component> component;  // alpha only
    glm::vec3 start{0.f}, end{0.f}, rest{0.f};
  };
  struct Job {
    Ref<GameObject> target;
    Property property;
    bool local;
    Mode mode;
    std::vector<Channel> channels;
    glm::vec3 amount{0.f};
    glm::bvec3 driven{true};  // the axes the arguments name
    float delay, duration, elapsed = 0.f;
    EaseType ease;
    std::function<void()> onComplete;
    bool startsWhenDue = false;  // a "to" reads its start value when the delay is over
  };

  Job& Begin(GameObject& go, Property p, const TweenArgs& args, Mode mode);
  std::vector<Channel> Channels(GameObject& go, Property p, bool local, const Job* replaced) const;
  static void Write(const Job& job, float t);
  static void CaptureStart(Job& job);
  // Returns true when the job is over.
  static bool Advance(Job& job, float dt, std::vector<std::function<void()>>& done);

  std::vector<Job> jobs_;
};

}  // namespace eng
