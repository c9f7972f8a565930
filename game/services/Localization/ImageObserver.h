#pragma once

#include "engine/ui/Image.h"
#include "services/Localization/PictureObserver.h"

// A UI picture with one version per language.
class ImageObserver : public PictureObserver<eng::Image> {
 public:
  static void Describe(eng::ClassBuilder<ImageObserver>& c) { DescribePicture(c); }
};
