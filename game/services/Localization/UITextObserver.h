#pragma once

#include "services/Localization/LabelObserver.h"

// A UI label that shows the translation of its key. The engine has one text component, so
// `textHolder` is a label of the UI layer for every text observer.
class UITextObserver : public LabelObserver {
 public:
  static void Describe(eng::ClassBuilder<UITextObserver>& c) { DescribeLabel(c); }
};
