#pragma once

#include "services/Localization/LabelObserver.h"

// A text in the world that shows the translation of its key. The engine has one text component, so
// `textHolder` is a label of the UI layer for every text observer.
class TextObserver : public LabelObserver {
 public:
  static void Describe(eng::ClassBuilder<TextObserver>& c) { DescribeLabel(c); }
};
