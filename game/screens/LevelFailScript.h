#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/ui/Text.h"

// Classic level-failed screen: shows the balance and retries the failed slot directly.
class LevelFailScript : public eng::Behaviour {
 public:
  eng::Ref<eng::Text> TotalCash, LevelCash;
  eng::Ref<eng::GameObject> NextBtn, HomeBtn, MoreGamesBtn;

  void Start() override;
  void Update() override;

  void LevelFailButtonAction(std::string ButtonClick);
  void CallNextPage();
  void ShowAd() {}

  static void Describe(eng::ClassBuilder<LevelFailScript>& c);

 private:
  void Retry();
};
