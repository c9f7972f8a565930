#include "levels/MiniMapIcon.h"

#include "engine/core/GameObject.h"
#include "engine/scene/PrefabCodec.h"

void MiniMapIcon::Start() {
  if (Icon || removed_ || !IconPrefab) return;
  Icon = Instantiate(IconPrefab, transform().position(), glm::quat(1, 0, 0, 0));
  Follow();
}

// An item switched off (a key not yet revealed, a destination not yet open) shows no icon.
void MiniMapIcon::OnEnable() {
  if (Icon) Icon->SetActive(true);
}

void MiniMapIcon::OnDisable() {
  if (Icon) Icon->SetActive(false);
}

void MiniMapIcon::LateUpdate() { Follow(); }

void MiniMapIcon::OnDestroy() { RemoveIcon(); }

void MiniMapIcon::RemoveIcon() {
  removed_ = true;
  if (Icon) Destroy(Icon.get());
  Icon = nullptr;
}

// North up: the icon moves with the item but never turns.
void MiniMapIcon::Follow() {
  if (Icon) Icon->transform().setPosition(transform().position() + glm::vec3(0.f, Height, 0.f));
}

void MiniMapIcon::Describe(eng::ClassBuilder<MiniMapIcon>& c) {
  c.Field("IconPrefab", &MiniMapIcon::IconPrefab)
      .Field("Height", &MiniMapIcon::Height)
      .Field("Icon", &MiniMapIcon::Icon)
      .Method("RemoveIcon", &MiniMapIcon::RemoveIcon);
}
