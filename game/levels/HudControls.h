#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/reflect/ClassBuilder.h"

// The HUD controls a help panel hides while it covers the screen, shared by the hint managers.
// Showing them all also shows the dark overlay; callers hide it again where they need to.
struct HudControls {
  eng::Ref<eng::GameObject> LiftImg, ThrowImg, kickBtn, PunchBtn, HealthImg, JumpImg, MoveImg, BlackImg;

  // Every control in order, then the mini-map when one is given.
  void SetControls(bool shown, const eng::Ref<eng::GameObject>* map = nullptr);
  // Null-safe activate / deactivate.
  static void Show(const eng::Ref<eng::GameObject>& object, bool shown);
  static bool IsShown(const eng::Ref<eng::GameObject>& object);

  template <class T>
  static void DescribeControls(eng::ClassBuilder<T>& c) {
    using Member = eng::Ref<eng::GameObject> T::*;
    c.Field("LiftImg", static_cast<Member>(&HudControls::LiftImg))
        .Field("ThrowImg", static_cast<Member>(&HudControls::ThrowImg))
        .Field("kickBtn", static_cast<Member>(&HudControls::kickBtn))
        .Field("PunchBtn", static_cast<Member>(&HudControls::PunchBtn))
        .Field("HealthImg", static_cast<Member>(&HudControls::HealthImg))
        .Field("JumpImg", static_cast<Member>(&HudControls::JumpImg))
        .Field("MoveImg", static_cast<Member>(&HudControls::MoveImg))
        .Field("BlackImg", static_cast<Member>(&HudControls::BlackImg));
  }
};
