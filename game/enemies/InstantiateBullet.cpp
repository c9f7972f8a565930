/*
 * Moves the object every frame until it touches something tagged "CarObj", then leaves smoke on
 * that car and destroys itself; other contacts are ignored.
 */
#include "enemies/InstantiateBullet.h"

#include <spdlog/spdlog.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collision.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Resources.h"

void InstantiateBullet::Update() { transform().Translate(glm::vec3(0, 0, 1) * time().deltaTime() * 20.f); }

// A smoking car is re-tagged "None": it can no longer be struck, lifted or hit again.
void InstantiateBullet::OnCollisionEnter(const eng::Collision& collision) {
  if (!collision.gameObject || !collision.gameObject->CompareTag("CarObj")) return;
  spdlog::info("AAAAA");
  eng::GameObject& car = *collision.gameObject;
  // Without a reported contact point the smoke starts at the bullet's own position.
  const glm::vec3 at = collision.contactCount() > 0 ? collision.GetContact(0).point : transform().position();
  // A missing prefab costs only the smoke: the re-tag and the bullet's end still follow.
  if (resources().HasPrefab("Smoke"))
    if (eng::GameObject* smoke = Instantiate(resources().LoadPrefab("Smoke"), at, glm::quat(1, 0, 0, 0)))
      smoke->transform().SetParent(&car.transform(), true);
  car.setTag("None");
  Destroy(&gameObject());
}
