/*
 * Switches on a scene object when the downloaded rule lists the finished level and the local
 * record is unrated. Both are read afresh on each call, so a newly stored rating takes effect at
 * once.
 */
#include "services/RatePopHandler.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "services/GameDataHandler.h"
#include "services/ServerDataHandler.h"

eng::Ref<RatePopHandler> RatePopHandler::Instance;

void RatePopHandler::Awake() { Instance = eng::Ref<RatePopHandler>(this); }

void RatePopHandler::ShowRatePopUp(int levelNumber) {
  const ServerDataHandler* data = ServerDataHandler::Instance.get();
  const GameDataHandler* record = GameDataHandler::Instance.get();
  // Any missing piece, object, document or record, means no pop-up.
  if (!RatePopObj || !data || !data->BaseData || !record || !record->GameData || record->GameData->isRated) return;
  const RatePopUp& rule = data->BaseData->RatePopUp;
  if (rule.isEnabled && std::ranges::find(rule.levelNumbers, levelNumber) != rule.levelNumbers.end())
    RatePopObj->SetActive(true);
}

void RatePopHandler::Describe(eng::ClassBuilder<RatePopHandler>& c) {
  c.Field("RatePopObj", &RatePopHandler::RatePopObj).Method("ShowRatePopUp", &RatePopHandler::ShowRatePopUp);
}
