/*
 * Forwards each static call to the Tweens system of the object's engine, adding only the property
 * to animate. Tweens::Of runs first every time, so even Stop throws std::logic_error when that
 * system is not installed. Stop names no property and therefore ends the object's scale, position
 * and alpha tweens together.
 */
#include "engine/tween/Tween.h"

#include "engine/tween/Tweens.h"

namespace eng {

using P = Tweens::Property;

void Tween::ScaleFrom(GameObject& go, const TweenArgs& args) { Tweens::Of(go).From(go, P::Scale, args); }
void Tween::ScaleTo(GameObject& go, const TweenArgs& args) { Tweens::Of(go).To(go, P::Scale, args); }
void Tween::MoveFrom(GameObject& go, const TweenArgs& args) { Tweens::Of(go).From(go, P::Position, args); }
void Tween::MoveTo(GameObject& go, const TweenArgs& args) { Tweens::Of(go).To(go, P::Position, args); }
void Tween::PunchScale(GameObject& go, const TweenArgs& args) { Tweens::Of(go).Punch(go, P::Scale, args); }
void Tween::PunchPosition(GameObject& go, const TweenArgs& args) { Tweens::Of(go).Punch(go, P::Position, args); }
void Tween::FadeFrom(GameObject& go, const TweenArgs& args) { Tweens::Of(go).From(go, P::Alpha, args); }
void Tween::FadeTo(GameObject& go, const TweenArgs& args) { Tweens::Of(go).To(go, P::Alpha, args); }
void Tween::Stop(GameObject& go) { Tweens::Of(go).Stop(go); }

}  // namespace eng
