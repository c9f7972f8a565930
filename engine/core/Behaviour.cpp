/*
 * Gives scripts short calls for the engine's services by passing each on to the world, the
 * scheduler or the scene manager. Apart from the enabled flag, no state is kept here: timed calls
 * and routines are filed in the scheduler under this behaviour. All of it goes through the owning
 * object, so a behaviour must be attached before using these.
 */
#include "engine/core/Guarded.h"
#include "engine/core/Behaviour.h"

#include "engine/app/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/scene/Prefab.h"

namespace eng {

// Goes through the world instead of writing the flag directly, so the world handles the change.
void Behaviour::setEnabled(bool value) { world().SetEnabled(*this, value); }

// The flag alone is not enough: an enabled behaviour on an inactive object, or under an inactive
// parent, gives false.
bool Behaviour::isActiveAndEnabled() const { return enabled_ && gameObject().activeInHierarchy(); }

void Behaviour::Invoke(std::string_view method, float delay) { engine().scheduler().Invoke(*this, method, delay); }
void Behaviour::InvokeRepeating(std::string_view method, float delay, float period) {
  engine().scheduler().Invoke(*this, method, delay, period);
}
void Behaviour::CancelInvoke() { engine().scheduler().CancelInvoke(*this); }
void Behaviour::CancelInvoke(std::string_view method) { engine().scheduler().CancelInvoke(*this, method); }
bool Behaviour::IsInvoking() const { return engine().scheduler().IsInvoking(*this); }
bool Behaviour::IsInvoking(std::string_view method) const { return engine().scheduler().IsInvoking(*this, method); }

RoutineId Behaviour::StartCoroutine(Routine routine, std::string_view tag) {
  return engine().scheduler().Start(*this, std::move(routine), tag);
}
// An id is looked up without naming this behaviour, whereas a tag is matched together with it.
void Behaviour::StopCoroutine(RoutineId id) { engine().scheduler().Stop(id); }
void Behaviour::StopCoroutine(std::string_view tag) { engine().scheduler().Stop(*this, tag); }
void Behaviour::StopAllCoroutines() { engine().scheduler().StopAll(*this); }

bool Behaviour::CallMethod(std::string_view method, const CallArg& arg) {
  // A type without reflection data is treated like one that lacks the method.
  const MethodInfo* m = typeInfo() ? typeInfo()->FindMethod(method) : nullptr;
  if (!m) return false;
  Guarded(*this, m->name, [&] { m->call(*this, arg); });
  // True says that the method was found and handed over to run; nothing it returns reaches the
  // caller.
  return true;
}

Time& Behaviour::time() const { return engine().time(); }
Input& Behaviour::input() const { return engine().input(); }
PrefStore& Behaviour::prefs() const { return engine().prefs(); }
Random& Behaviour::random() const { return engine().random(); }
SceneManager& Behaviour::scenes() const { return engine().scenes(); }
Resources& Behaviour::resources() const { return engine().resources(); }

GameObject* Behaviour::Find(std::string_view name) const { return world().Find(name); }
GameObject* Behaviour::FindWithTag(std::string_view tag) const { return world().FindWithTag(tag); }

GameObject* Behaviour::Instantiate(const Prefab& prefab) { return engine().scenes().Instantiate(prefab); }
GameObject* Behaviour::Instantiate(const Prefab& prefab, glm::vec3 position, glm::quat rotation) {
  return engine().scenes().Instantiate(prefab, position, rotation);
}

void Behaviour::Destroy(GameObject* object, float delay) {
  // A null object is ignored, so callers may pass the result of a failed Find; the component
  // overload does the same.
  if (object) world().Destroy(*object, delay);
}
void Behaviour::Destroy(Component* component, float delay) {
  if (component) world().Destroy(*component, delay);
}

}  // namespace eng
