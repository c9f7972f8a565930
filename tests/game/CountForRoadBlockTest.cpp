// The road block of "Level5": vehicles pushed in against a countdown, and the enemies it releases.

#include "VehicleTestSupport.h"
#include "enemies/EnemyController.h"
#include "engine/app/Platform.h"
#include "engine/ui/Text.h"
#include "levels/CountForRoadBlock.h"

using namespace vehicletest;

namespace {

// Fixture for the road block. Each test gets a freshly loaded scene and drives the block by
// calling its trigger handler directly, then steps frames so that the block's tick can react.
class RoadBlock : public LevelScene {
 protected:
  // Physics goes in here because SetUp loads objects with BoxColliders, and the base constructor
  // has already made the world by then.
  RoadBlock() : LevelScene("Level5") { eng::InstallPhysics(w.engine()); }

  void SetUp() override {
    json fields = {{"TaskObj", "#Task"},
                   {"TimeText", "#Time"},
                   {"TargetText", "#Target"},
                   {"RedEnemyObject", "#RedEnemy"},
                   {"HomeObject", "#Home"}};
    for (int i = 1; i <= 4; ++i) fields["EnemyObj" + std::to_string(i)] = "#Enemy" + std::to_string(i);
    json task = Inactive(Obj("Task"));
    task["children"] = json::array({Obj("Time", {0, 0, 0}, {Comp("Text")}), Obj("Target", {0, 0, 0}, {Comp("Text")})});
    json objects = json::array(
        {Obj("RoadBlock", {0, 0, 30},
             {Comp("BoxCollider", {{"isTrigger", true}, {"size", {10, 3, 2}}}), Comp("CountForRoadBlock", fields)}),
         task, Obj("RedEnemy", {0, 0, 0}, {Comp("EnemyController")}), Inactive(Obj("Home"))});
    // The four enemies start inactive, so an active one later can only mean that the block
    // released it.
    for (int i = 1; i <= 4; ++i) objects.push_back(Inactive(Obj("Enemy" + std::to_string(i))));
    // Seven vehicles: six to reach the count that flips the task, and one more to show what
    // happens past it.
    for (int i = 1; i <= 7; ++i)
      objects.push_back(Obj("Car" + std::to_string(i), {0, 0, 0}, {Comp("BoxCollider")}, {{"tag", "CarObj"}}));
    objects.push_back(Obj("Player", {0, 0, 0}, {Comp("BoxCollider")}));
    // These three are written before Load on purpose, so that the block's own set-up is what has
    // to clear them.
    prefs().SetInt("CanAttackPlayer", 1);  // left over from another level
    prefs().SetInt("ForPlayerHit", 1);
    prefs().SetInt("CallTargetLevel5", 1);
    Load(objects);
  }

  CountForRoadBlock& block() { return C<CountForRoadBlock>("RoadBlock"); }
  // The handler is called by hand with the named object's collider, so no object has to move into
  // the trigger volume.
  void Enter(const std::string& name) { block().OnTriggerEnter(*Get(name).GetComponent<eng::BoxCollider>()); }
  std::string Board() { return C<eng::Text>("Time").text(); }
  std::string Count() { return C<eng::Text>("Target").text(); }
  // Counts the active enemies, so a partial release would show as a number between 0 and 4.
  int Released() {
    int n = 0;
    for (int i = 1; i <= 4; ++i) n += Active("Enemy" + std::to_string(i)) ? 1 : 0;
    return n;
  }
  // The hero reached the task volume: the panel shows; then the hero touches the road block.
  void StartCountdown() {
    // The key is set again here because set-up cleared the earlier value. The first frame lets the
    // block see it and show the panel, and the second lets the countdown write the board after the
    // touch.
    prefs().SetInt("CallTargetLevel5", 1);
    w.Frames(1);
    Enter("Player");
    w.Frames(1);
  }
  // Half a frame over, so a tick due at the end is in.
  void Run(double seconds) { w.Seconds(seconds + 0.025, 0.05f); }
};

TEST_F(RoadBlock, StartsFromCleanFlagsWhateverTheLastLevelLeft) {
  EXPECT_EQ(prefs().GetInt("CanAttackPlayer"), 0);
  EXPECT_EQ(prefs().GetInt("ForPlayerHit"), 0);
  EXPECT_EQ(prefs().GetInt("CallTargetLevel5"), 0);
  EXPECT_FALSE(Active("Task"));
}

TEST_F(RoadBlock, TheTaskPanelShowsOnceTheHeroReachedTheTaskVolume) {
  StartCountdown();
  EXPECT_TRUE(Active("Task"));
  Get("Task").SetActive(false);  // closed by its button
  w.Frames(2);
  EXPECT_FALSE(Active("Task")) << "shown once";
  EXPECT_EQ(Count(), "0") << "the count stays in step while the panel is hidden";
}

TEST_F(RoadBlock, TheBoardCountsDownFromTheHerosFirstTouch) {
  StartCountdown();
  // The countdown starts at 144 s, which is 02:24. After 25 s, 119 s are left, shown as 01:59, and
  // after 60 s more, 59 s are left. Had the second touch restarted the clock, the last value would
  // be 01:24.
  EXPECT_EQ(Board(), "02:24");
  EXPECT_EQ(prefs().GetInt("ForPlayerHit"), 1);
  Run(25.0);
  EXPECT_EQ(Board(), "01:59");
  Enter("Player");  // touching again does not restart it
  Run(60.0);
  EXPECT_EQ(Board(), "00:59");
  EXPECT_FLOAT_EQ(block().displayMinutes, 0.f);
  EXPECT_FLOAT_EQ(block().displaySeconds, 59.f);
  EXPECT_FLOAT_EQ(block().roundedRestSeconds, 59.f);
}

TEST_F(RoadBlock, TimeRunningOutReleasesTheFourEnemiesAndTheBoardGoesOnUpwards) {
  StartCountdown();
  // One vehicle is well short of six, so running out of time must still count as a failure.
  Enter("Car1");
  // About half a second is left here and the board still says 00:01, so the rest is rounded up.
  // One second later the rest is about -0.5, which rounds up to 00:00, and at about -2.5 the board
  // shows 00:02 without a sign.
  Run(143.5);
  EXPECT_EQ(Board(), "00:01");
  EXPECT_EQ(Released(), 0);
  Run(1.0);
  EXPECT_EQ(Board(), "00:00");
  EXPECT_EQ(Released(), 4);
  EXPECT_FALSE(Active("Task"));
  EXPECT_FALSE(FirstDone());
  Run(2.0);
  EXPECT_EQ(Board(), "00:02") << "overtime counts up";
}

TEST_F(RoadBlock, SixVehiclesBeforeTheEndFlipTheTaskAndNoEnemiesCome) {
  StartCountdown();
  for (int i = 1; i <= 6; ++i) Enter("Car" + std::to_string(i));
  // Car1 lost its "CarObj" tag when it was counted, so this second entry must leave the count at 6
  // instead of making it 7.
  Enter("Car1");  // the same vehicle again does not count
  w.Frames(1);
  EXPECT_EQ(block().CountForRBlock, 6);
  EXPECT_EQ(Get("Car1").tag(), "None");
  EXPECT_TRUE(FirstDone());
  EXPECT_EQ(prefs().GetInt("CanAttackPlayer"), 1);
  EXPECT_FALSE(Active("Task"));
  EXPECT_EQ(Count(), "6");
  Enter("Car7");
  w.Frames(1);
  EXPECT_EQ(Count(), "7") << "a seventh vehicle changes the count and nothing else";
  // 150 s is longer than the 144 s countdown, so the moment of release has surely passed when the
  // enemies are checked.
  Run(150.0);
  EXPECT_EQ(Released(), 0) << "no release once six were counted";
}

TEST_F(RoadBlock, DefeatingTheRedEnemyFlipsTheSecondTaskAndShowsHome) {
  w.Frames(2);
  EXPECT_FALSE(SecondDone());
  Get("RedEnemy").GetComponent<eng::Behaviour>()->setEnabled(false);
  w.Frames(1);
  EXPECT_FALSE(SecondDone()) << "a disabled controller is not a defeated enemy";
  // Just the controller component is destroyed and its object stays in the scene, so the block has
  // to notice that the component is gone, not that the object is.
  w.world().Destroy(*Get("RedEnemy").GetComponent<EnemyController>());
  w.Frames(2);
  EXPECT_TRUE(SecondDone());
  EXPECT_TRUE(Active("Home"));
}

}  // namespace
