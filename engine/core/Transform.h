/*
 * Declares the node of the scene hierarchy that a GameObject holds by value. Only local position,
 * rotation and scale are stored; world getters derive from them and the parent chain, and world
 * setters turn their input into local values. Links between nodes are plain pointers that do not
 * own, so SetParent and DetachFromParent have to update both sides together.
 */
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/LifeToken.h"
#include "engine/core/Space.h"

namespace eng {

class GameObject;

// Position, rotation and scale of a GameObject relative to its parent. Axes: +X right, +Y up, +Z forward
// (left-handed); rotations are quaternions, with Euler helpers in degrees applied Z, then X, then Y.
class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(&owner) {}
  // Parent and children hold this node's address, so it must not be copied.
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return *owner_; }
  const std::shared_ptr<LifeToken>& lifeToken() const;

  // Local values.
  glm::vec3 localPosition() const { return localPosition_; }
  void setLocalPosition(glm::vec3 p) { localPosition_ = p; }
  glm::quat localRotation() const { return localRotation_; }
  // Normalised on each store so repeated small rotations do not drift away from unit length.
  void setLocalRotation(glm::quat q) { localRotation_ = glm::normalize(q); }
  glm::vec3 localScale() const { return localScale_; }
  void setLocalScale(glm::vec3 s) { localScale_ = s; }
  glm::vec3 localEulerAngles() const;
  void setLocalEulerAngles(glm::vec3 degrees);

  // World values.
  glm::vec3 position() const;
  void setPosition(glm::vec3 p);
  glm::quat rotation() const;
  void setRotation(glm::quat q);
  glm::vec3 eulerAngles() const;
  void setEulerAngles(glm::vec3 degrees);
  glm::vec3 lossyScale() const;
  glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
  glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
  glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }
  void setForward(glm::vec3 f);

  glm::mat4 localMatrix() const;
  glm::mat4 localToWorldMatrix() const;
  glm::mat4 worldToLocalMatrix() const;

  glm::vec3 TransformPoint(glm::vec3 p) const;
  glm::vec3 InverseTransformPoint(glm::vec3 p) const;
  // Rotation only: length is kept, unlike TransformVector, which also applies scale.
  glm::vec3 TransformDirection(glm::vec3 d) const { return rotation() * d; }
  glm::vec3 InverseTransformDirection(glm::vec3 d) const { return glm::inverse(rotation()) * d; }
  glm::vec3 TransformVector(glm::vec3 v) const;
  glm::vec3 InverseTransformVector(glm::vec3 v) const;

  void Translate(glm::vec3 delta, Space space = Space::Self);
  void Rotate(glm::vec3 eulerDegrees, Space space = Space::Self);
  void Rotate(glm::vec3 axis, float degrees, Space space = Space::Self);
  void RotateAround(glm::vec3 point, glm::vec3 axis, float degrees);
  void LookAt(glm::vec3 target, glm::vec3 worldUp = {0, 1, 0});
  // Uses the target's position at the time of the call and does not follow it afterwards.
  void LookAt(const Transform& target, glm::vec3 worldUp = {0, 1, 0}) { LookAt(target.position(), worldUp); }

  // Hierarchy.
  Transform* parent() const { return parent_; }
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int childCount() const { return static_cast<int>(children_.size()); }
  // A bad index throws std::out_of_range; -1 turns into a huge size_t and is caught the same way.
  Transform* GetChild(int index) const { return children_.at(static_cast<size_t>(index)); }
  // A live view: SetParent calls change it, so copy it before looping over code that may
  // re-parent.
  const std::vector<Transform*>& children() const { return children_; }
  // Child by name, or by a "A/B/C" path of names; nullptr when absent.
  Transform* Find(std::string_view path) const;
  Transform* root();
  bool IsChildOf(const Transform& ancestor) const;
  int GetSiblingIndex() const;

 private:
  friend class World;
  // Keeps the local values, so the world pose can shift, and does not refresh active state.
  void DetachFromParent();

  GameObject* owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  glm::vec3 localPosition_{0.f};
  // Identity; the first argument is w.
  glm::quat localRotation_{1.f, 0.f, 0.f, 0.f};
  glm::vec3 localScale_{1.f};
};

}  // namespace eng
