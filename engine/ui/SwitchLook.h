#pragma once

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteCodec.h"

namespace eng {

// An ON/OFF switch drawn as a track with a sliding knob, on the track object. The state is read
// from `knob`, the element the game places at `onX` or `offX` (local x), or, without a knob, is
// `state` (a face that always shows one state). The `visual` knob glides to its end the way a
// phone's switch does, and starts from the other end whenever the switch is shown.
class SwitchLook : public Behaviour {
 public:
  Ref<GameObject> knob;
  Ref<GameObject> visual;
  float onX = 0.f;
  float offX = 0.f;
  bool state = true;
  std::shared_ptr<Sprite> onSprite;
  std::shared_ptr<Sprite> offSprite;
  Ref<GameObject> onLabel;
  Ref<GameObject> offLabel;
  float glideTime = 0.15f;  // seconds for the whole travel, unscaled

  bool IsOn() const;
  void OnEnable() override;
  void Update() override;

  static void Describe(ClassBuilder<SwitchLook>& c);

 private:
  void Show(bool on);
};

}  // namespace eng
