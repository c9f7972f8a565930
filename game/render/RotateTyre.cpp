/*
 * Applies Speed unscaled, so the turning rate follows the frame rate.
 */
#include "render/RotateTyre.h"

#include "engine/core/Transform.h"

void RotateTyre::Update() { transform().Rotate(glm::vec3(Speed, 0.f, 0.f)); }
