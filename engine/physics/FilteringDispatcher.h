#pragma once

#include <btBulletCollisionCommon.h>

namespace eng {

class PairFilter;

// Internal: asks the pair filter again in every step, so layer matrix changes apply to pairs already found.
class FilteringDispatcher : public btCollisionDispatcher {
 public:
  FilteringDispatcher(btCollisionConfiguration* config, const PairFilter& filter)
      : btCollisionDispatcher(config), filter_(filter) {}
  bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override;

 private:
  const PairFilter& filter_;
};

}  // namespace eng
