/*
 * Scales Speed by the frame time, so 90 turns the object 1.5 degrees in a 1/60 s frame.
 */
#include "render/Rotate.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

void Rotate::Update() { transform().Rotate(glm::vec3(static_cast<float>(Speed) * time().deltaTime(), 0.f, 0.f)); }
