#pragma once

#include "engine/ui/SpriteRenderer2D.h"
#include "services/Localization/PictureObserver.h"

// A 2D sprite in the world with one version per language.
class SpriteeObserver : public PictureObserver<eng::SpriteRenderer2D> {
 public:
  static void Describe(eng::ClassBuilder<SpriteeObserver>& c) { DescribePicture(c); }
};
