#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "services/Localization/Observer.h"

// What the text observers share: the translated text goes into `textHolder`, or into the label on
// the observer's own object when none is wired.
class LabelObserver : public Observer {
 public:
  eng::Ref<eng::Text> textHolder;

  void OnLanguageChanged(const std::string& value) override;

 protected:
  template <class T>
  static void DescribeLabel(eng::ClassBuilder<T>& c) {
    DescribeKey(c);
    c.Field("textHolder", static_cast<eng::Ref<eng::Text> T::*>(&LabelObserver::textHolder));
  }
};
