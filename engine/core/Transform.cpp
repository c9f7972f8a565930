/*
 * Computes world poses on demand from local position, rotation and scale by walking up the parent
 * chain. No world value is cached, so a local change shows at once in all descendants, and a read
 * costs more the deeper the object sits. World setters convert back into the parent's frame and
 * store only local values. SetParent keeps both ends of the parent and child link in step, then
 * has the world work out active state again.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/math/Euler.h"
#include "engine/math/Mathf.h"

namespace eng {

const std::shared_ptr<LifeToken>& Transform::lifeToken() const { return owner_->lifeToken(); }

glm::vec3 Transform::localEulerAngles() const { return Euler::FromQuat(localRotation_); }
void Transform::setLocalEulerAngles(glm::vec3 degrees) { localRotation_ = Euler::ToQuat(degrees); }

// Applied to a point from right to left: scale, then rotation, then translation.
glm::mat4 Transform::localMatrix() const {
  glm::mat4 m = glm::translate(glm::mat4(1.f), localPosition_);
  m *= glm::mat4_cast(localRotation_);
  return glm::scale(m, localScale_);
}

glm::mat4 Transform::localToWorldMatrix() const {
  return parent_ ? parent_->localToWorldMatrix() * localMatrix() : localMatrix();
}

glm::mat4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

glm::vec3 Transform::position() const {
  return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void Transform::setPosition(glm::vec3 p) {
  localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
}

glm::quat Transform::rotation() const {
  return parent_ ? glm::normalize(parent_->rotation() * localRotation_) : localRotation_;
}

void Transform::setRotation(glm::quat q) {
  q = glm::normalize(q);
  // Solves parent * local = q for the local rotation.
  localRotation_ = parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * q) : q;
}

glm::vec3 Transform::eulerAngles() const { return Euler::FromQuat(rotation()); }
void Transform::setEulerAngles(glm::vec3 degrees) { setRotation(Euler::ToQuat(degrees)); }

glm::vec3 Transform::lossyScale() const { return parent_ ? parent_->lossyScale() * localScale_ : localScale_; }

void Transform::setForward(glm::vec3 f) { setRotation(Mathf::LookRotation(f)); }

glm::vec3 Transform::TransformPoint(glm::vec3 p) const { return glm::vec3(localToWorldMatrix() * glm::vec4(p, 1.f)); }
glm::vec3 Transform::InverseTransformPoint(glm::vec3 p) const {
  return glm::vec3(worldToLocalMatrix() * glm::vec4(p, 1.f));
}
// w = 0 leaves the translation out, while rotation and scale still apply.
glm::vec3 Transform::TransformVector(glm::vec3 v) const { return glm::vec3(localToWorldMatrix() * glm::vec4(v, 0.f)); }
glm::vec3 Transform::InverseTransformVector(glm::vec3 v) const {
  return glm::vec3(worldToLocalMatrix() * glm::vec4(v, 0.f));
}

// A Self delta is only rotated, not scaled, so a length of 1 moves one world unit even under a
// scaled parent.
void Transform::Translate(glm::vec3 delta, Space space) {
  setPosition(position() + (space == Space::Self ? TransformDirection(delta) : delta));
}

void Transform::Rotate(glm::vec3 eulerDegrees, Space space) {
  const glm::quat q = Euler::ToQuat(eulerDegrees);
  // Multiplying on the right turns about the object's own axes, on the left about the world's.
  if (space == Space::Self)
    setLocalRotation(localRotation_ * q);
  else
    setRotation(q * rotation());
}

void Transform::Rotate(glm::vec3 axis, float degrees, Space space) {
  const glm::quat q = Mathf::AngleAxis(degrees, axis);
  if (space == Space::Self)
    setLocalRotation(localRotation_ * q);
  else
    setRotation(q * rotation());
}

void Transform::RotateAround(glm::vec3 point, glm::vec3 axis, float degrees) {
  const glm::quat q = Mathf::AngleAxis(degrees, axis);
  setPosition(point + q * (position() - point));
  setRotation(q * rotation());
}

void Transform::LookAt(glm::vec3 target, glm::vec3 worldUp) {
  const glm::vec3 d = target - position();
  // Closer than about 1e-6 units there is no usable direction, so the rotation is kept.
  if (glm::dot(d, d) < 1e-12f) return;
  setRotation(Mathf::LookRotation(d, worldUp));
}

void Transform::DetachFromParent() {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  parent_ = nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  // Refuses itself or a descendant as parent, which would close a loop and make the upward walks
  // endless.
  if (parent == parent_ || parent == this || (parent && parent->IsChildOf(*this))) return;
  // Read before the link changes, since these depend on the old parent.
  const glm::vec3 pos = position();
  const glm::quat rot = rotation();
  const glm::vec3 scale = lossyScale();
  DetachFromParent();
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  if (worldPositionStays) {
    setPosition(pos);
    setRotation(rot);
    const glm::vec3 ps = parent_ ? parent_->lossyScale() : glm::vec3(1.f);
    // A world scale of 2 under a parent scale of 4 becomes a local 0.5; an axis where the parent
    // is 0 keeps its local scale.
    for (int i = 0; i < 3; ++i)
      if (ps[i] != 0.f) localScale_[i] = scale[i] / ps[i];
  }
  owner_->world().RefreshActive(*owner_);
}

Transform* Transform::Find(std::string_view path) const {
  const size_t slash = path.find('/');
  const std::string_view head = path.substr(0, slash);
  for (Transform* c : children_) {
    if (c->gameObject().name() != head) continue;
    if (slash == std::string_view::npos) return c;
    // Siblings may share a name, so a failed branch falls through to the next match.
    if (Transform* t = c->Find(path.substr(slash + 1))) return t;
  }
  return nullptr;
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &ancestor) return true;
  return false;
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return 0;
  const auto& s = parent_->children_;
  return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

}  // namespace eng
