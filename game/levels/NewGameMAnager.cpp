/*
 * Runs a chain of up to three enemies from one per-frame poll. `TotalEnemiesDead` does double
 * duty: it is the score on screen and, with enemies falling in list order, the index of the one
 * now fighting. `TempHealth` holds that enemy's health on entry, the full value its bar is
 * measured against. The `TempBool` flags keep a fallen enemy from being counted again in later
 * frames.
 */
#include "levels/NewGameMAnager.h"

#include "enemies/EnemyController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "screens/ScreenObjects.h"
#include "services/PluginManager.h"

namespace {

// Null covers both an empty slot and an object whose controller is gone, so callers need one
// check.
const EnemyController* ControllerOf(const eng::Ref<eng::GameObject>& enemy) {
  return enemy ? enemy->GetComponent<EnemyController>() : nullptr;
}

}  // namespace

void NewGameMAnager::Start() {
  TotalEnemiesDead = 0;
  TempBool1 = TempBool2 = TempBool3 = TempBool4 = true;
  TempHealth = HealthOf(0);
}

void NewGameMAnager::Update() {
  if (NoofPeopleDeadText) NoofPeopleDeadText->setText(std::to_string(TotalEnemiesDead));
  // The three duels share the same flags and counter, so a level should have just one of these
  // set.
  if (IsLevel1) Duel(1);
  if (IsLevel2) Duel(2);
  if (IsLevel3) Duel(3);
}

// Each enemy counts once, in the first frame its health is gone while its controller is still there;
// the next one comes in, or the last one completes the level.
void NewGameMAnager::Duel(int length) {
  // With length 3, the first fall sets the count to 1, hides bar 0, and brings in enemy 1 and bar
  // 1. The loop then goes on to enemy 1 within the same frame, so an enemy that enters with no
  // health is counted at once.
  for (int i = 0; i < length; ++i) {
    if (!Uncounted(i) || !Falls(i)) continue;
    Uncounted(i) = false;
    ++TotalEnemiesDead;
    ScreenObjects::SetActive(ScreenObjects::At(AllEnemyHealths, i), false);
    if (i + 1 == length) {
      // The scene change is asked for by method name, so this string has to follow any rename of
      // `CallLevelComplete`. The cleared flag above keeps it to one request per duel.
      Invoke("CallLevelComplete", 2.5f);
      continue;
    }
    ScreenObjects::SetActive(ScreenObjects::At(AllEnemies, i + 1), true);
    ScreenObjects::SetActive(ScreenObjects::At(AllEnemyHealths, i + 1), true);
    // Read after the enemy is switched on and before `UpdateBar` below, which would otherwise
    // divide by the previous enemy's starting health.
    TempHealth = HealthOf(i + 1);
  }
  // Once all are down the count equals `length`, which is no longer an index within the duel.
  if (TotalEnemiesDead < length) UpdateBar(TotalEnemiesDead);
}

// Returns a reference so `Duel` can clear the flag through it. Every index above 1 shares
// `TempBool3`, which is enough for duels of three.
bool& NewGameMAnager::Uncounted(int enemy) {
  if (enemy == 0) return TempBool1;
  return enemy == 1 ? TempBool2 : TempBool3;
}

// A missing controller is not a fall: `HealthOf` gives 0 in that case, so health alone could not
// tell the two apart.
bool NewGameMAnager::Falls(int enemy) const {
  const EnemyController* c = ControllerOf(ScreenObjects::At(AllEnemies, enemy));
  return c && c->HealthOfTheEnemy <= 0.f;
}

float NewGameMAnager::HealthOf(int enemy) const {
  const EnemyController* c = ControllerOf(ScreenObjects::At(AllEnemies, enemy));
  return c ? c->HealthOfTheEnemy : 0.f;
}

// An enemy without a starting health leaves its bar as it is rather than dividing by zero.
void NewGameMAnager::UpdateBar(int enemy) {
  const Object bar = ScreenObjects::At(AllEnemyHealths, enemy);
  auto* image = bar ? bar->GetComponent<eng::Image>() : nullptr;
  if (!image || TempHealth <= 0.f || !ControllerOf(ScreenObjects::At(AllEnemies, enemy))) return;
  // An enemy that entered with 80 health and has 20 left fills a quarter of the bar.
  image->setFillAmount(HealthOf(enemy) / TempHealth);
}

void NewGameMAnager::CallLevelComplete() { scenes().LoadScene("LevelComplete"); }

void NewGameMAnager::ButtonActions(std::string ClickedBtn) {
  if (ClickedBtn != "Pause") return;
  if (PluginManager* hub = PluginManager::Instance.get()) hub->ShowLevelCompletedInterstitialAd();
  ScreenObjects::SetActive(PauseOBj, true);
  time().setTimeScale(0.f);
}

void NewGameMAnager::Describe(eng::ClassBuilder<NewGameMAnager>& c) {
  using N = NewGameMAnager;
  c.Field("IsLevel1", &N::IsLevel1)
      .Field("IsLevel2", &N::IsLevel2)
      .Field("IsLevel3", &N::IsLevel3)
      .Field("IsLevel4", &N::IsLevel4)
      .Field("IsLevel5", &N::IsLevel5)
      .Field("IsLevel6", &N::IsLevel6)
      .Field("IsLevel7", &N::IsLevel7)
      .Field("IsLevel8", &N::IsLevel8)
      .Field("IsLevel9", &N::IsLevel9)
      .Field("IsLevel10", &N::IsLevel10)
      .Field("IsLevel11", &N::IsLevel11)
      .Field("IsLevel12", &N::IsLevel12)
      .Field("IsLevel13", &N::IsLevel13)
      .Field("IsLevel14", &N::IsLevel14)
      .Field("IsLevel15", &N::IsLevel15)
      .Field("AllEnemies", &N::AllEnemies)
      .Field("AllEnemyHealths", &N::AllEnemyHealths)
      .Field("TotalEnemiesDead", &N::TotalEnemiesDead)
      .Field("TotalTarget", &N::TotalTarget)
      .Field("TempBool1", &N::TempBool1)
      .Field("TempBool2", &N::TempBool2)
      .Field("TempBool3", &N::TempBool3)
      .Field("TempBool4", &N::TempBool4)
      .Field("TempHealth", &N::TempHealth)
      .Field("NoofPeopleDeadText", &N::NoofPeopleDeadText)
      .Field("PauseOBj", &N::PauseOBj);
  c.Method("CallLevelComplete", &N::CallLevelComplete).Method("ButtonActions", &N::ButtonActions);
}
