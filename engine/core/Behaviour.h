#pragma once

#include <string>
#include <string_view>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/CallArg.h"
#include "engine/core/Component.h"
#include "engine/schedule/Routine.h"

namespace eng {

class Collider;
struct Collision;
class Input;
class PrefStore;
class Random;
class SceneManager;
class Scheduler;
class Time;
class Prefab;
class Resources;

// A scripted component. The engine calls the virtual hooks in the frame order of the main loop;
// a class only pays per frame for the ticks it overrides.
class Behaviour : public Component {
 public:
  bool enabled() const { return enabled_; }
  void setEnabled(bool value);
  bool isActiveAndEnabled() const;

  // Lifecycle.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void FixedUpdate() {}
  virtual void LateUpdate() {}
  virtual void OnDestroy() {}

  // Contacts, animation and application events (delivered by the engine's systems).
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerStay(Collider& /*other*/) {}
  virtual void OnTriggerExit(Collider& /*other*/) {}
  virtual void OnCollisionEnter(const Collision& /*collision*/) {}
  virtual void OnAnimatorMove() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationFocus(bool /*focused*/) {}
  virtual void OnApplicationQuit() {}

  // Scheduled calls of this behaviour's named methods, in scaled time.
  void Invoke(std::string_view method, float delay);
  void InvokeRepeating(std::string_view method, float delay, float period);
  void CancelInvoke();
  void CancelInvoke(std::string_view method);
  bool IsInvoking() const;
  bool IsInvoking(std::string_view method) const;

  // Timed routines; they stop when the behaviour goes or its object is deactivated.
  RoutineId StartCoroutine(Routine routine, std::string_view tag = {});
  void StopCoroutine(RoutineId id);
  void StopCoroutine(std::string_view tag);
  void StopAllCoroutines();

  // Runs a reflected method of this behaviour by name; false when it has none of that name.
  bool CallMethod(std::string_view method, const CallArg& arg = {});

  // Engine services.
  Time& time() const;
  Input& input() const;
  PrefStore& prefs() const;
  Random& random() const;
  SceneManager& scenes() const;
  Resources& resources() const;

  GameObject* Find(std::string_view name) const;
  GameObject* FindWithTag(std::string_view tag) const;
  GameObject* Instantiate(const Prefab& prefab);
  GameObject* Instantiate(const Prefab& prefab, glm::vec3 position, glm::quat rotation);
  void Destroy(GameObject* object, float delay = 0.f);
  void Destroy(Component* component, float delay = 0.f);

 private:
  friend class World;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool startQueued_ = false;
};

}  // namespace eng
