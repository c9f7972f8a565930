/*
 * Fires on a repeating timer, the first time without delay, and skips the shot when the resources
 * hold no "Bullet" prefab.
 */
#include "enemies/LoadBullet.h"

#include "engine/core/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Resources.h"

void LoadBullet::Start() { InvokeRepeating("InstObj", 0.f, 4.f); }

void LoadBullet::InstObj() {
  if (resources().HasPrefab("Bullet"))
    Instantiate(resources().LoadPrefab("Bullet"), transform().position(), transform().rotation());
}

void LoadBullet::Describe(eng::ClassBuilder<LoadBullet>& c) { c.Method("InstObj", &LoadBullet::InstObj); }
