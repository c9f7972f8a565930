#pragma once

namespace eng {
class TypeRegistry;
}

// The sound controller, the in-level sound panel, the settings screens and the cut-scene voices.
void RegisterAudioBehaviours(eng::TypeRegistry& registry);
