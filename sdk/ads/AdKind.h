#pragma once

namespace sdk::ads {

// The two placements every simulated network serves.
enum class AdKind { Interstitial = 0, RewardedVideo = 1 };

}  // namespace sdk::ads
