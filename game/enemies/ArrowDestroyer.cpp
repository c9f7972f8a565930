/*
 * Checks the target every frame and switches the arrow off, never back on, when the target is gone
 * or inactive.
 */
#include "enemies/ArrowDestroyer.h"

#include "engine/core/GameObject.h"

// A destroyed target counts as inactive.
void ArrowDestroyer::Update() {
  if ((!Refobj || !Refobj->activeInHierarchy()) && Arrow) Arrow->SetActive(false);
}

void ArrowDestroyer::Describe(eng::ClassBuilder<ArrowDestroyer>& c) {
  c.Field("Refobj", &ArrowDestroyer::Refobj).Field("Arrow", &ArrowDestroyer::Arrow);
}
