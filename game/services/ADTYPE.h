#pragma once

// Part of the ads vocabulary; no document uses it.
enum class ADTYPE { BANNER = 0, INTERSTITIAL = 1 };
