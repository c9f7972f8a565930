/*
 * Shows a label after a short delay and switches its own object off when a scene load is reported.
 * The listener lives from Awake to OnDestroy.
 */
#include "state/Loading1.h"

#include "engine/core/GameObject.h"
#include "engine/scene/SceneManager.h"

void Loading1::Awake() {
  listener_ = scenes().AddSceneLoaded([this](const eng::Scene&) { gameObject().SetActive(false); }, this);
}

void Loading1::Start() {
  if (loadingTxt) loadingTxt->SetActive(false);
  Invoke("showloading", 1.f);
}

void Loading1::OnDestroy() {
  // The callback holds a bare pointer to this object, so it must be gone before the object is.
  if (listener_) scenes().RemoveSceneLoaded(listener_);
  listener_ = 0;
}

void Loading1::showloading() {
  if (loadingTxt) loadingTxt->SetActive(true);
}

void Loading1::Describe(eng::ClassBuilder<Loading1>& c) {
  c.Field("loadingTxt", &Loading1::loadingTxt).Method("showloading", &Loading1::showloading);
}
