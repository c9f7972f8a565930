/*
 * Scales Speed by the frame time, so 60 gives 1 degree in a 1/60 s frame.
 */
#include "render/Rotatey.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

void Rotatey::Update() { transform().Rotate(glm::vec3(0.f, static_cast<float>(Speed) * time().deltaTime(), 0.f)); }
