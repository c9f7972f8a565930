#pragma once

// What a watched rewarded video pays; the values are stored and compared as ints.
enum class RewardType_Kestrel {
  Revive = 0,
  DoubleReward = 1,
  Hammer = 2,
  x2coins = 3,
  videoRewardCoins = 4,
  fullhealthresume = 5,
  videoRewardCoinsDouble = 6,
};
