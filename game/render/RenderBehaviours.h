#pragma once

namespace eng {
class TypeRegistry;
}

// The display utilities: mesh merging, spinners and the frame-rate meter.
void RegisterRenderBehaviours(eng::TypeRegistry& registry);
