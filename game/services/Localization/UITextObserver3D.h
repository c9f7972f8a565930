#pragma once

#include "services/Localization/LabelObserver.h"

// A text shown in the world by a UI layer that shows the translation of its key. The engine has one text component, so
// `textHolder` is a label of the UI layer for every text observer.
class UITextObserver3D : public LabelObserver {
 public:
  static void Describe(eng::ClassBuilder<UITextObserver3D>& c) { DescribeLabel(c); }
};
