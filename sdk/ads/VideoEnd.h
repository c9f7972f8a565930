#pragma once

namespace sdk::ads {

// How a shown rewarded video ended: watched to the end (it pays) or closed before (it does not).
enum class VideoEnd { Completed, ClosedEarly };

}  // namespace sdk::ads
