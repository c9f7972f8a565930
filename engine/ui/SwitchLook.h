#pragma once

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteCodec.h"

namespace eng {

// An ON/OFF switch drawn as a track with a sliding knob; the behaviour sits on the track. The state
// is read from `knob`, the button the game places at local x `onX` or `offX`, or, without a knob,
// is `state` (a face that always shows one state). The `visual` knob picture, a child of the knob
// (or of the face), glides to rest the way a phone's switch does: a jump of the knob is taken back
// at once and eased away, and a face shown afresh slides in from `slideFrom`.
class SwitchLook : public Behaviour {
 public:
  Ref<GameObject> knob;
  Ref<GameObject> visual;
  float onX = 0.f;
  float offX = 0.f;
  bool state = true;
  float slideFrom = 0.f;
  std::shared_ptr<Sprite> onSprite;
  std::shared_ptr<Sprite> offSprite;
  Ref<GameObject> onLabel;
  Ref<GameObject> offLabel;
  float glideTime = 0.15f;  // seconds for a full travel, unscaled

  bool IsOn() const;
  void OnEnable() override;
  void Update() override;

  static void Describe(ClassBuilder<SwitchLook>& c);

 private:
  void Show(bool on);
  float KnobX() const;

  float lastKnobX_ = 0.f;
};

}  // namespace eng
