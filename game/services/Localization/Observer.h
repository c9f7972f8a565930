#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/reflect/ClassBuilder.h"

// A label or picture that differs by language. While active it is in LanguageHandler::observers
// and receives the translation of its `key` at once and after every language change.
class Observer : public eng::Behaviour {
 public:
  std::string key;

  void OnEnable() override;
  void OnDisable() override;

  virtual void OnLanguageChanged(const std::string& value) = 0;
  // Whether the observer shows the translated text (pictures ignore it).
  virtual bool ShowsText() const { return true; }

 protected:
  template <class T>
  static void DescribeKey(eng::ClassBuilder<T>& c) {
    c.Field("key", static_cast<std::string T::*>(&Observer::key));
  }
};
