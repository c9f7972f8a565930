#pragma once

#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClipCodec.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflect/ClassBuilder.h"

// Ends a cut scene once its voice has been heard: `delay` seconds after set-up (when the scene's sound
// behaviour starts `clip`) plus the clip's length, it sends `method` to `target`, for example a
// `SceneLoader` load. All of it is scene wiring, so each cut scene chooses its own way out.
class CutSceneEnd : public eng::Behaviour {
 public:
  std::shared_ptr<eng::AudioClip> clip;
  float delay = 0.f;
  eng::Ref<eng::GameObject> target;
  std::string method;

  void Start() override;
  void End();

  static void Describe(eng::ClassBuilder<CutSceneEnd>& c);
};
