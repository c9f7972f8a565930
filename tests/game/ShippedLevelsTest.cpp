// The shipped level scenes, each as a row of one table: it loads and starts without a warning, holds
// one level-rules object with its key and destination, the hero, the HUD, the sound controller and
// the play-area guard around every place the win path leads to, and wires what its rule reads. Along
// the slot table the enemies never get weaker.

#include <gtest/gtest.h>
#include <spdlog/sinks/ostream_sink.h>
#include <spdlog/spdlog.h>

#include <sstream>

#include "GameTypes.h"
#include "engine/app/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/PrefStore.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "enemies/EnemyController.h"
#include "enemies/MakeEnemyActive.h"
#include "levels/ActivateTruck.h"
#include "levels/CountForRoadBlock.h"
#include "levels/CountForTruckHit.h"
#include "levels/GameManagerScript.h"
#include "levels/IntriLevelColliderChecker.h"
#include "levels/NewGameMAnager.h"
#include "levels/NoOfTimesAssistantLevelPlayed.h"
#include "levels/PlayAreaGuard.h"
#include "levels/StartingCamMove.h"
#include "levels/TriggerCheckForlevel17.h"
#include "levels/VehicleDamageCount.h"

namespace {

using Object = eng::Ref<eng::GameObject>;

// What a level's win needs beyond the common path.
enum class Rule { Kills, RoadBlock, Cars, Truck, RedShirts, OneVehicle, Guarded, Assistant, Duel, Leader, Gate, Lessons };

// One row of the table that drives the parameterised tests; what number counts depends on the
// rule.
struct Level {
  const char* scene;
  int slot;  // 0: the intro, before slot 1
  Rule rule;
  int number;  // kills, hits, duel length; 0 when the rule has none
};

// GoogleTest finds this by argument lookup, so it has to stay in the same namespace as Level.
// Without it a failing row would be printed as raw bytes instead of its scene name.
void PrintTo(const Level& l, std::ostream* os) { *os << l.scene; }

// Row order matters: the strength test compares each row with the one above it, so a new level has
// to go in at its place in play order and not at the end.
const Level kLevels[] = {
    {"IntroLevel", 0, Rule::Lessons, 0},       {"Level1", 1, Rule::Kills, 3},
    {"Level2", 2, Rule::Kills, 5},             {"Level3", 3, Rule::Kills, 5},
    {"Level4", 4, Rule::Leader, 0},            {"AssistantLevel1", 5, Rule::Assistant, 0},
    {"Level5", 6, Rule::RoadBlock, 6},         {"Level6", 7, Rule::Duel, 3},
    {"Level7", 8, Rule::Leader, 8},            {"Level8", 9, Rule::Gate, 0},
    {"AssistantLevel2", 10, Rule::Assistant, 0}, {"Level9", 11, Rule::Cars, 5},
    {"Level10", 12, Rule::Truck, 3},           {"Level11", 13, Rule::RedShirts, 4},
    {"Level12", 14, Rule::Truck, 4},           {"AssistantLevel3", 15, Rule::Assistant, 0},
    {"Level13", 16, Rule::OneVehicle, 0},      {"Level14", 17, Rule::Duel, 2},
    {"Level15", 18, Rule::Truck, 4},           {"Level16", 19, Rule::Leader, 8},
    {"AssistantLevel4", 20, Rule::Assistant, 0}, {"Level17", 21, Rule::Guarded, 7},
    {"Level18", 22, Rule::Duel, 3},            {"Level19", 23, Rule::Truck, 5},
    {"Level20", 24, Rule::Truck, 5},           {"BossLevel", 25, Rule::Assistant, 0},
};

// Runs the shipped assets against a preference store held in memory, so no saved progress leaks in
// or out and each call starts from the same state. The chosen character is stored before any scene
// loads, because the level's hero depends on it.
std::unique_ptr<eng::Engine> GameEngine() {
  eng::EngineOptions o;
  o.assetsDir = std::filesystem::path(SKY_FIXTURES) / ".." / ".." / "assets";
  auto e = std::make_unique<eng::Engine>(o, RegisterGameTypes, eng::PrefStore::InMemory());
  e->scenes().LoadBuildList();
  InstallGameSystems(*e);
  e->prefs().SetInt("SelectedChar", 1);
  return e;
}

// Collects at most one component per object. The pointers belong to the engine's world, so they
// are good only while that engine lives and the scene stays loaded.
template <class T>
std::vector<T*> All(eng::Engine& e) {
  std::vector<T*> out;
  for (const auto& o : e.world().objects())
    if (auto* c = o->GetComponent<T>()) out.push_back(c);
  return out;
}

// Gives null both for none and for several, so a single not-null check in a test means exactly
// one.
template <class T>
T* One(eng::Engine& e) {
  auto all = All<T>(e);
  return all.size() == 1 ? all.front() : nullptr;
}

// Looks the component up by its registered name, and an unset reference counts as not having it
// instead of being followed.
bool Has(const Object& o, const char* component) { return o && o->GetComponent(component) != nullptr; }

// A loaded and started level, with what its loading and first frames logged at warning or above.
struct Loaded {
  // Travels with the result because the components the tests look at belong to its world, and
  // because lastError is read from it when loading fails.
  std::unique_ptr<eng::Engine> engine;
  std::string log;
  bool ok = false;
};

Loaded Load(const std::string& scene) {
  Loaded l;
  l.engine = GameEngine();
  std::ostringstream log;
  // Kept so that it can be put back below. The capture logger writes into a stream local to this
  // function, so leaving it installed would make later log calls write to a stream that is gone.
  const auto previous = spdlog::default_logger();
  auto sink = std::make_shared<spdlog::sinks::ostream_sink_mt>(log);
  // Only the sink filters, so information messages are dropped and an empty text means that
  // nothing was logged at warning or above.
  sink->set_level(spdlog::level::warn);
  spdlog::set_default_logger(std::make_shared<spdlog::logger>("capture", sink));
  l.ok = l.engine->scenes().LoadNow(scene);
  // Five frames, about 0.08 s of play, let the scripts start and update within the capture. A
  // failed load skips them, and the caller then reports lastError.
  for (int i = 0; l.ok && i < 5; ++i) l.engine->Frame(1.f / 60.f);
  spdlog::set_default_logger(previous);
  l.log = log.str();
  return l;
}

class ShippedLevel : public ::testing::TestWithParam<Level> {};

TEST_P(ShippedLevel, LoadsCleanWithTheCommonWinPath) {
  const Level lv = GetParam();
  Loaded l = Load(lv.scene);
  ASSERT_TRUE(l.ok) << l.engine->scenes().lastError();
  EXPECT_EQ(l.log, "") << "loading and starting log nothing at warning level or above";
  eng::Engine& e = *l.engine;

  // The exact count is asserted before front is used, since an empty list has no first element.
  auto managers = All<GameManagerScript>(e);
  ASSERT_EQ(managers.size(), 1u);
  GameManagerScript& gm = *managers.front();
  EXPECT_EQ(gm.gameObject().name(), "GameManager");
  ASSERT_TRUE(gm.DestObj);
  EXPECT_TRUE(gm.DestObj->CompareTag("Destination"));
  EXPECT_FALSE(gm.DestObj->activeSelf()) << "shown only once the key is taken";
  ASSERT_TRUE(gm.KEyObj) << "every level here has a key";
  EXPECT_TRUE(gm.KEyObj->CompareTag("Key"));
  EXPECT_FALSE(gm.KEyObj->activeSelf()) << "revealed by the level's task";
  // The two tasks each have a locked and an unlocked marker; going through pointers checks the
  // manager's own references without copying them.
  for (const Object* marker : {&gm.LockObj, &gm.UnLockObj, &gm.LockObj2, &gm.UnLockObj2}) EXPECT_TRUE(*marker);

  eng::GameObject* hero = e.world().Find("Player");
  ASSERT_NE(hero, nullptr) << "the selected hero is live";
  EXPECT_TRUE(hero->CompareTag("Player"));
  EXPECT_NE(e.world().Find("LevelHud"), nullptr);
  EXPECT_NE(e.world().Find("SoundController"), nullptr);
  ASSERT_NE(One<StartingCamMove>(e), nullptr) << "one opening fly-over";

  // Null here would mean either no guard or more than one.
  PlayAreaGuard* guard = One<PlayAreaGuard>(e);
  ASSERT_NE(guard, nullptr);
  // The key and the destination are still hidden at this point, but their positions can be read
  // already. A level moved or enlarged without its guard would fail here under the name of the
  // point left outside.
  for (auto [what, where] : {std::pair{"the hero", hero->transform().position()},
                             std::pair{"the key", gm.KEyObj->transform().position()},
                             std::pair{"the destination", gm.DestObj->transform().position()}})
    EXPECT_TRUE(guard->Inside(where)) << what << " lies inside the play area";
}

TEST_P(ShippedLevel, WiresWhatItsRuleReads) {
  const Level lv = GetParam();
  Loaded l = Load(lv.scene);
  ASSERT_TRUE(l.ok) << l.engine->scenes().lastError();
  eng::Engine& e = *l.engine;
  GameManagerScript& gm = *All<GameManagerScript>(e).front();
  // Gathered once for the whole switch. The enemies serve the kill, guarded and leader rules, the
  // hit targets the car, truck and red-shirt rules.
  auto enemies = All<EnemyController>(e);
  auto targets = All<CountForTruckHit>(e);
  switch (lv.rule) {
    case Rule::Kills:
    case Rule::Guarded:
      // A lower bound, so spare enemies are fine: Level2 needs at least 5 and Level17 at least 7.
      // The guarded rule shares this check and then adds its trigger pad.
      EXPECT_GE(static_cast<int>(enemies.size()), lv.number) << "enough enemies to reach the count";
      if (lv.rule == Rule::Guarded) {
        TriggerCheckForlevel17* pad = One<TriggerCheckForlevel17>(e);
        ASSERT_NE(pad, nullptr);
        auto* volume = pad->gameObject().GetComponent<eng::BoxCollider>();
        ASSERT_NE(volume, nullptr);
        EXPECT_TRUE(volume->isTrigger);
        EXPECT_TRUE(pad->Camera && pad->Explosion);
      }
      break;
    case Rule::RoadBlock: {
      CountForRoadBlock* block = One<CountForRoadBlock>(e);
      ASSERT_NE(block, nullptr);
      EXPECT_EQ(block->gameObject().name(), "RoadBlock");
      EXPECT_TRUE(Has(block->RedEnemyObject, "EnemyController"));
      // Compares the objects themselves, so a different object that merely looks like the key does
      // not pass.
      EXPECT_EQ(block->HomeObject.get(), gm.KEyObj.get()) << "the red enemy's fall shows the key";
      EXPECT_TRUE(block->TaskObj && block->TimeText && block->TargetText);
      for (const Object* late : {&block->EnemyObj1, &block->EnemyObj2, &block->EnemyObj3, &block->EnemyObj4}) {
        ASSERT_TRUE(*late);
        EXPECT_FALSE((*late)->activeSelf()) << "released only when the clock runs out";
      }
      int vehicles = 0;
      // Counts objects tagged CarObj less than 30 units from the volume, height included. Level5
      // has to find at least 6, or its count could not be reached with the vehicles at hand.
      for (const auto& o : e.world().objects())
        if (o->CompareTag("CarObj") && glm::distance(o->transform().position(), block->transform().position()) < 30.f)
          ++vehicles;
      EXPECT_GE(vehicles, lv.number) << "vehicles to push in, near the volume";
      break;
    }
    case Rule::Cars:
      ASSERT_TRUE(Has(gm.Car1, "VehicleDamageCount") && Has(gm.Car2, "VehicleDamageCount"));
      // One car wired into both fields would pass the component check above, so the two references
      // are compared as well.
      EXPECT_NE(gm.Car1.get(), gm.Car2.get());
      EXPECT_GT(gm.Car1->GetComponent<VehicleDamageCount>()->DamageCount, 0);
      ASSERT_EQ(targets.size(), 1u);
      EXPECT_EQ(targets.front()->MaxCountForLevelCom, lv.number);
      break;
    case Rule::Truck:
      // Exactly one target may exist, and its limit must match the table, for example 3 for
      // Level10. Unlike in the car and red-shirt rules, the target's own KeyObject is checked
      // here, because the hits alone release the key.
      ASSERT_EQ(targets.size(), 1u);
      EXPECT_EQ(targets.front()->MaxCountForLevelCom, lv.number);
      EXPECT_EQ(targets.front()->KeyObject.get(), gm.KEyObj.get()) << "the last hit frees the key";
      break;
    case Rule::RedShirts:
      EXPECT_TRUE(Has(gm.RedShirtGuy1, "EnemyController") && Has(gm.RedShirtGuy2, "EnemyController"));
      EXPECT_NE(gm.RedShirtGuy1.get(), gm.RedShirtGuy2.get());
      ASSERT_EQ(targets.size(), 1u);
      EXPECT_EQ(targets.front()->MaxCountForLevelCom, lv.number);
      break;
    case Rule::OneVehicle:
      EXPECT_EQ(All<VehicleDamageCount>(e).size(), 1u) << "exactly one vehicle can count as destroyed";
      break;
    // Also covers BossLevel. The manager and the opening script each hold their own reference to
    // the assistant, so both are checked for an enemy component.
    case Rule::Assistant: {
      EXPECT_TRUE(Has(gm.Assistant, "EnemyController"));
      NoOfTimesAssistantLevelPlayed* opening = One<NoOfTimesAssistantLevelPlayed>(e);
      ASSERT_NE(opening, nullptr);
      EXPECT_TRUE(Has(opening->Asistant, "EnemyController"));
      EXPECT_TRUE(opening->ContinueBtn);
      break;
    }
    case Rule::Duel: {
      NewGameMAnager* duel = One<NewGameMAnager>(e);
      ASSERT_NE(duel, nullptr);
      // Exactly one switch may be on, the one matching the duel's length. For Level14 the number
      // is 2, so IsLevel2 is on, the other two are off and two enemies are listed.
      const bool switches[] = {duel->IsLevel1, duel->IsLevel2, duel->IsLevel3};
      for (int n = 1; n <= 3; ++n) EXPECT_EQ(switches[n - 1], n == lv.number) << n;
      ASSERT_EQ(static_cast<int>(duel->AllEnemies.size()), lv.number);
      // The enemies and their health entries are parallel lists, so their lengths have to agree.
      ASSERT_EQ(duel->AllEnemyHealths.size(), duel->AllEnemies.size());
      for (size_t i = 0; i < duel->AllEnemies.size(); ++i) {
        EXPECT_TRUE(Has(duel->AllEnemies[i], "EnemyController")) << i;
        EXPECT_EQ(duel->AllEnemies[i]->activeSelf(), i == 0) << "the next steps in when the last falls";
      }
      break;
    }
    case Rule::Leader: {
      // One more than the number, to leave room for the leader: Level7 needs at least 9 for its 8,
      // and Level4 with 0 still needs 1.
      EXPECT_GE(static_cast<int>(enemies.size()), lv.number + 1);
      // The road-block component again, this time used only to watch one enemy; the empty TaskObj
      // is what sets the two uses apart.
      CountForRoadBlock* watch = One<CountForRoadBlock>(e);
      ASSERT_NE(watch, nullptr);
      EXPECT_TRUE(Has(watch->RedEnemyObject, "EnemyController"));
      EXPECT_EQ(watch->HomeObject.get(), gm.KEyObj.get()) << "the leader's fall shows the key";
      EXPECT_FALSE(watch->TaskObj) << "no countdown panel";
      break;
    }
    case Rule::Gate: {
      bool reveals = false;
      // Despite its name the list may hold more than enemies. One volume listing the key is
      // enough, so the result is gathered over all volumes.
      for (auto* v : All<MakeEnemyActive>(e))
        for (const Object& o : v->EnemyObjs) reveals = reveals || o.get() == gm.KEyObj.get();
      EXPECT_TRUE(reveals) << "a volume on the street shows the key";
      break;
    }
    case Rule::Lessons: {
      IntriLevelColliderChecker* lessons = One<IntriLevelColliderChecker>(e);
      ASSERT_NE(lessons, nullptr);
      EXPECT_TRUE(lessons->DrumObj && lessons->JumpPopUp && lessons->LiftPopup && lessons->LiftPopup1 &&
                  lessons->ThrowPopup);
      ASSERT_TRUE(lessons->introObj);
      // Fetched by name as a plain component, then cast because enabled belongs to Behaviour. A
      // missing component and one of another type both come out as null and stop at the next line.
      auto* helper = dynamic_cast<eng::Behaviour*>(lessons->introObj->GetComponent("IntroHelpManager"));
      ASSERT_NE(helper, nullptr);
      EXPECT_TRUE(helper->enabled()) << "the lessons' HUD half runs";
      break;
    }
  }
}

// The scene name becomes the last part of each test's name, so it has to be unique in the table
// and made of letters and digits only.
INSTANTIATE_TEST_SUITE_P(Levels, ShippedLevel, ::testing::ValuesIn(kLevels),
                         [](const auto& info) { return std::string(info.param.scene); });

// "Level1": the third enemy down reveals the key, whose appearance opens the first-task pop-up; it
// flips the first task's marker, freezes the level a second later and its OK lets play go on.
TEST(ShippedLevels, Level1sFirstTaskPopUpOpensWithTheKeyAndItsOkClosesIt) {
  Loaded l = Load("Level1");
  ASSERT_TRUE(l.ok) << l.engine->scenes().lastError();
  eng::Engine& e = *l.engine;
  GameManagerScript* gm = One<GameManagerScript>(e);
  ASSERT_NE(gm, nullptr);
  for (const Object* part : {&gm->FirstPopUpObj, &gm->PopUpFrame, &gm->CloseBtn, &gm->TextObj}) ASSERT_TRUE(*part);
  // Steps the engine by a fixed sixtieth of a second, so the time that passes does not depend on
  // how fast the machine runs.
  auto frames = [&](double seconds) {
    for (double t = 0; t < seconds; t += 1.0 / 60.0) e.Frame(1.f / 60.f);
  };
  // The static counter is set directly instead of fighting the enemies, and only after loading.
  // Two is one short of Level1's three.
  EnemyController::NoOfEnemiesDead = 2;
  frames(0.5);
  EXPECT_FALSE(gm->FirstPopUpObj->activeSelf()) << "two enemies down is not the task";
  EnemyController::NoOfEnemiesDead = 3;
  e.Frame(1.f / 60.f);
  EXPECT_TRUE(gm->KEyObj->activeSelf());
  EXPECT_TRUE(gm->FirstPopUpObj->activeInHierarchy()) << "the key's appearance opens the pop-up";
  EXPECT_FALSE(gm->LockObj->activeSelf());
  // Just over the one-second wait, so the marker, the button and the freeze are all due.
  frames(1.1);
  EXPECT_TRUE(gm->UnLockObj->activeSelf()) << "the first task shows done";
  EXPECT_TRUE(gm->TextObj->activeInHierarchy());
  ASSERT_TRUE(gm->CloseBtn->activeInHierarchy());
  EXPECT_EQ(e.time().timeScale(), 0.f) << "the level waits behind the pop-up";
  auto* ok = gm->CloseBtn->GetComponent<eng::Button>();
  ASSERT_NE(ok, nullptr);
  // Pressed while the time scale is 0, so closing the pop-up cannot depend on scaled time moving
  // on.
  ok->Press();
  EXPECT_FALSE(gm->FirstPopUpObj->activeSelf());
  EXPECT_EQ(e.time().timeScale(), 1.f);
  // The counter is static and outlives this engine, so without the reset a later test in the same
  // process could start with three enemies already down.
  EnemyController::NoOfEnemiesDead = 0;
}

// Along the slot table the weakest enemy of a level is never weaker, in health or in hit strength,
// than the weakest of the slot before.
TEST(ShippedLevels, EnemiesNeverGetWeakerAlongTheSlotTable) {
  // Starting from 0 lets the first row pass with any strength that is not negative.
  float health = 0.f, stamina = 0.f;
  std::string previous = "start";
  for (const Level& lv : kLevels) {
    auto e = GameEngine();
    ASSERT_TRUE(e->scenes().LoadNow(lv.scene)) << lv.scene;
    // A start value far above real ones; if it is still there after the loop, the level had no
    // enemy. Health and stamina are lowered separately, so the two minimums may come from
    // different enemies.
    float h = 1e9f, s = 1e9f;
    for (const auto& o : e->world().objects())
      if (auto* c = o->GetComponent<EnemyController>()) {
        h = std::min(h, c->HealthOfTheEnemy);
        s = std::min(s, c->StaminaOfTheEnemy);
      }
    ASSERT_LT(h, 1e9f) << lv.scene << " has enemies";
    // Equal values pass. With a weakest health of 100 in one level, say, 100 is accepted in the
    // next and 90 is not.
    EXPECT_GE(h, health) << lv.scene << " after " << previous;
    EXPECT_GE(s, stamina) << lv.scene << " after " << previous;
    // Carries on from this level's own values even after a failure, so one drop is reported at its
    // own place and not again for each later level.
    health = h;
    stamina = s;
    previous = lv.scene;
  }
}

}  // namespace
