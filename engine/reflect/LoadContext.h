#pragma once

#include <functional>
#include <string>

namespace eng {

class Engine;
class GameObject;
class Resources;

// What a field reader may ask of the loader: references resolve after every object of the
// scene or prefab exists, so readers defer them.
class LoadContext {
 public:
  virtual ~LoadContext() = default;
  virtual void Defer(std::function<void()> fixup) = 0;
  // "#id" references; nullptr when no object has that id.
  virtual GameObject* FindId(const std::string& id) const = 0;
  virtual Resources& resources() const = 0;
  // The running engine, for readers that share its caches (audio clips); nullptr when the loader
  // runs without one.
  virtual Engine* engine() const { return nullptr; }
  // Where we are, for error messages ("file, object").
  virtual std::string Where() const = 0;
};

}  // namespace eng
