#pragma once

#include <array>
#include <string_view>

namespace eng {

// The picture of one billboard, drawn by the particle shader without a texture.
enum class ParticleLook { Soft, Star, Ring, Square };

inline constexpr std::array<std::string_view, 4> kParticleLookNames{"Soft", "Star", "Ring", "Square"};

}  // namespace eng
