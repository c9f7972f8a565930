#pragma once

#include <memory>

#include "engine/core/LifeToken.h"

namespace eng {

// Weak handle to a scene object, a component or a transform. Reads empty once the target is destroyed.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target, std::shared_ptr<LifeToken> life) : target_(target), life_(std::move(life)) {
    if (!target_) life_.reset();
  }
  // Implicit from a raw pointer whose class exposes its life token.
  Ref(T* target) : target_(target), life_(target ? target->lifeToken() : nullptr) {}

  template <class U>
    requires std::is_convertible_v<U*, T*>
  Ref(const Ref<U>& other) : target_(other.rawPointer()), life_(other.lifeToken()) {}

  T* get() const { return (life_ && life_->alive) ? target_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& other) const { return get() == other.get(); }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }
  bool operator==(const T* other) const { return get() == other; }
  void reset() { target_ = nullptr; life_.reset(); }

  // For conversions only; may dangle, never dereference.
  T* rawPointer() const { return target_; }
  const std::shared_ptr<LifeToken>& lifeToken() const { return life_; }

 private:
  T* target_ = nullptr;
  std::shared_ptr<LifeToken> life_;
};

}  // namespace eng
