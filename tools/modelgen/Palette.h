#pragma once

#include <glm/glm.hpp>

// The city's colours (sRGB, as the renderer takes them) and the helpers the recipes share.
namespace modelgen::palette {

constexpr glm::vec4 Hex(unsigned rgb) {
  return {static_cast<float>((rgb >> 16) & 0xFF) / 255.f, static_cast<float>((rgb >> 8) & 0xFF) / 255.f,
          static_cast<float>(rgb & 0xFF) / 255.f, 1.f};
}

// Parts meant to be tinted by their renderer's colour.
constexpr glm::vec4 kWhite = Hex(0xFFFFFF);

constexpr glm::vec4 kNight = Hex(0x141B33), kPanel = Hex(0x1E2A4A), kNightBlue = Hex(0x2B3A66);
constexpr glm::vec4 kRed = Hex(0xE53935), kBlue = Hex(0x1E5BD8), kGold = Hex(0xFFC928), kGreen = Hex(0x2EB872),
                    kPurple = Hex(0x8E44AD);
constexpr glm::vec4 kThugBrown = Hex(0x6D5A4B), kThugGrey = Hex(0x7F8C8D), kSlate = Hex(0x4E5A65),
                    kAccentRed = Hex(0xC0392B);
constexpr glm::vec4 kAsphalt = Hex(0x3A3D46), kMarkWhite = Hex(0xF5F5F5), kMarkYellow = Hex(0xFFC928),
                    kPavement = Hex(0xB8B2A7);
constexpr glm::vec4 kBrick = Hex(0x8D6E63), kSteel = Hex(0x546E7A), kConcrete = Hex(0x90A4AE),
                    kSand = Hex(0xD7CCC8);

constexpr glm::vec4 kGlass = Hex(0x1B2440), kLitWindow = Hex(0xFFD66B), kHeadlight = Hex(0xFFF3C4),
                    kTailLight = Hex(0xD0202A), kRubber = Hex(0x22252B), kChrome = Hex(0xB0B6BE),
                    kDarkTrim = Hex(0x2E3138), kWood = Hex(0x9C6B43), kLeaf = Hex(0x2E9B5E), kLeafDark = Hex(0x1F7A4A),
                    kBark = Hex(0x5D4030), kLampGlow = Hex(0xFFE9A8), kInk = Hex(0x141B33), kEyeWhite = Hex(0xFAFAFA),
                    kBrow = Hex(0x3B2A20), kLips = Hex(0x9E3B3B), kBlack = Hex(0x1B1B22);
// The thugs' faces: a darker, fuller brow and an old scar.
constexpr glm::vec4 kThugBrow = Hex(0x1F1612), kScar = Hex(0x8A3A32);

}  // namespace modelgen::palette
