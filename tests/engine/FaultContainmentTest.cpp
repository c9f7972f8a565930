// An exception thrown by one behaviour's callback, scheduled call, routine or scene-loaded listener
// stops at that boundary: one log line naming the object, component and callback, that behaviour
// out of play, and the frame (and every other behaviour) going on.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "engine/schedule/Scheduler.h"
#include "support/LogCapture.h"
#include "support/TestWorld.h"

using nlohmann::json;

namespace {

// Throws from the callback named in `throwIn`; counts what it got.
class Faulty : public eng::Behaviour {
 public:
  void Awake() override { Maybe("Awake"); }
  void OnEnable() override { Maybe("OnEnable"); }
  // "Boom" and "routine" are not callback names, so Maybe lets them pass and Start sets up a fault
  // that comes 0.1 s later, from the scheduler.
  void Start() override {
    Maybe("Start");
    if (throwIn == "Boom") InvokeRepeating("Boom", 0.1f, 0.1f);
    if (throwIn == "routine") StartCoroutine(Fails());
  }
  void Update() override {
    // Counted before the throw, so an update that throws is included.
    ++updates;
    Maybe("Update");
  }
  void LateUpdate() override { Maybe("LateUpdate"); }
  void OnDestroy() override { Maybe("OnDestroy"); }
  void Boom() {
    ++booms;
    throw std::runtime_error("boom in a call");
  }
  // Waits first, so the exception comes when the routine is resumed and not inside the
  // StartCoroutine call in Start.
  eng::Routine Fails() {
    co_await eng::Seconds(0.1f);
    throw std::runtime_error("boom in a routine");
  }
  // An empty throwIn matches no callback, which gives a Faulty that never throws.
  void Maybe(const std::string& callback) {
    if (callback == throwIn) throw std::runtime_error("boom in " + callback);
  }
  std::string throwIn;
  int updates = 0;
  int booms = 0;
  // The field lets a scene choose the fault, and it must be filled before Awake for the "Awake"
  // case to work. The method entry lets InvokeRepeating find Boom by its name.
  static void Describe(eng::ClassBuilder<Faulty>& c) {
    c.Field("throwIn", &Faulty::throwIn).Method("Boom", &Faulty::Boom);
  }
};

// A well-behaved neighbour: ticks, a repeating call and a routine, all counted.
class Steady : public eng::Behaviour {
 public:
  void Start() override {
    InvokeRepeating("Beat", 0.1f, 0.1f);
    StartCoroutine(Loop());
  }
  void Update() override { ++updates; }
  void Beat() { ++beats; }
  eng::Routine Loop() {
    for (;;) {
      ++loops;
      // Gives control back once per pass; without it the loop would never return to the frame.
      co_await eng::NextFrame();
    }
  }
  int updates = 0, beats = 0, loops = 0;
  static void Describe(eng::ClassBuilder<Steady>& c) { c.Method("Beat", &Steady::Beat); }
};

void Register(eng::TypeRegistry& r) {
  r.Add<Faulty>("Faulty");
  r.Add<Steady>("Steady");
}

class FaultContainmentTest : public ::testing::Test {
 protected:
  FaultContainmentTest() : w(Register, {"Main", "Next"}) {}

  // Writes both scenes anew and loads Main, replacing the objects of an earlier call. The assert
  // only leaves this helper: after a failed load the calling test carries on.
  void LoadWith(const std::string& throwIn) {
    // The faulty one sits between two steady ones, so "the others go on" covers both sides.
    w.WriteScene("Main", json::array({
                             {{"name", "Before"}, {"components", json::array({{{"type", "Steady"}}})}},
                             {{"name", "Gang"},
                              {"children", json::array({{{"name", "Thug"},
                                                         {"components", json::array({{{"type", "Faulty"},
                                                                                      {"fields", {{"throwIn", throwIn}}}}})}}})}},
                             {{"name", "After"}, {"components", json::array({{{"type", "Steady"}}})}},
                         }));
    w.WriteScene("Next", json::array());
    ASSERT_TRUE(w.Load("Main")) << w.engine().scenes().lastError();
  }
  // Dereferences the lookup unchecked, so the named object must be in the loaded scene. The
  // reference lasts only as long as that object.
  Steady& steady(const char* name) { return *w.world().Find(name)->GetComponent<Steady>(); }

  skytest::TestWorld w;
};

TEST_F(FaultContainmentTest, AThrowingBehaviourIsLoggedOnceDisabledAndTheFrameGoesOn) {
  struct Case {
    const char* callback;
    const char* logged;  // the callback's name in the log line
  };
  const std::vector<Case> cases = {
      {"Awake", "Faulty.Awake"},   {"OnEnable", "Faulty.OnEnable"},     {"Start", "Faulty.Start"},
      {"Update", "Faulty.Update"}, {"LateUpdate", "Faulty.LateUpdate"}, {"Boom", "Faulty.Boom"},
      {"routine", "Faulty.routine"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.callback);
    // Starts before the load, because Awake and OnEnable may throw during it, and is new for each
    // case so the count of one line covers this case alone.
    skytest::LogCapture log;
    LoadWith(c.callback);
    w.Seconds(1.0);
    const auto errors = log.Lines("error");
    // A behaviour left in play after throwing in Update would log about 60 lines in this second.
    ASSERT_EQ(errors.size(), 1u) << log.All();
    // The object is named by its path from the root, parent first, then type and callback.
    EXPECT_NE(errors[0].find("\"Gang/Thug\" " + std::string(c.logged) + " threw"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("boom"), std::string::npos) << "the exception's own text" << errors[0];

    auto* faulty = w.world().FindAny("Thug")->GetComponent<Faulty>();
    EXPECT_FALSE(faulty->enabled());
    EXPECT_FALSE(faulty->IsInvoking()) << "its scheduled calls are cancelled";
    // Repeating every 0.1 s for a second, it would reach about ten if it were not cancelled.
    EXPECT_LE(faulty->booms, 1) << "a throwing repeating call does not come back";
    // At 60 frames a second the latest fault comes around frame 6, so ten leaves some slack.
    EXPECT_LT(faulty->updates, 10) << "no more ticks after the fault (at 0.1 s at the latest)";
    for (const char* name : {"Before", "After"}) {
      SCOPED_TRACE(name);
      // A second holds 60 frames and ten beats of 0.1 s; each bound allows for one lost to
      // rounding or start-up.
      EXPECT_GE(steady(name).updates, 59);
      EXPECT_GE(steady(name).beats, 9);
      EXPECT_GE(steady(name).loops, 59);
    }
  }
}

TEST_F(FaultContainmentTest, AThrowingOnDestroyStillFreesEverything) {
  skytest::LogCapture log;
  LoadWith("OnDestroy");
  w.Frames(2);
  // These references do not keep the objects alive; they turn false once the objects are gone.
  eng::Ref<eng::GameObject> thug(w.world().Find("Thug"));
  eng::Ref<eng::GameObject> after(w.world().Find("After"));
  w.engine().scenes().LoadScene("Next");
  // The requested load is carried out by the frame, so the old objects are checked only after it.
  w.Frames(1);
  EXPECT_FALSE(thug);
  EXPECT_FALSE(after) << "objects after the faulty one go too";
  EXPECT_EQ(w.engine().scenes().GetActiveScene().name, "Next");
  EXPECT_EQ(log.Lines("error").size(), 1u) << log.All();
}

TEST_F(FaultContainmentTest, TheSchedulerStaysConsistentWhenACallThrows) {
  skytest::LogCapture log;
  LoadWith("Boom");
  // Due in the same frame as the throwing call, before and after it.
  auto& before = steady("Before");
  auto& after = steady("After");
  before.Invoke("Beat", 0.1f);
  after.Invoke("Beat", 0.1f);
  // Seven frames are about 0.117 s: past the first beat and the throwing call, before the second
  // beat at about 0.2 s.
  w.Frames(7);  // past 0.1 s
  EXPECT_GE(before.beats, 2) << "the repeating beat and the extra one";
  EXPECT_GE(after.beats, 2);
  const size_t pending = w.engine().scheduler().pendingInvokes();
  // The extra beats have run and left the queue, and the throwing call was cancelled with its
  // behaviour, leaving one repeating call for each steady object.
  EXPECT_EQ(pending, 2u) << "the two repeating beats only";
  // New calls still schedule and run.
  after.Invoke("Beat", 0.f);
  // No repeating beat is due in the next frame, so a higher count can only come from the call just
  // added.
  const int beats = after.beats;
  w.Frames(1);
  EXPECT_GT(after.beats, beats);
}

TEST_F(FaultContainmentTest, AThrowingSceneLoadedListenerLeavesTheLoadAndTheOtherListeners) {
  LoadWith("");
  auto* owner = w.world().FindAny("Thug")->GetComponent<Faulty>();
  int heard = 0;
  auto& scenes = w.engine().scenes();
  scenes.AddSceneLoaded([](const eng::Scene&) { throw std::runtime_error("ownerless boom"); });
  // Keeps the owner alive through both loads; otherwise loading "Next" would free it, and the last
  // check would read a dead object.
  scenes.DontDestroyOnLoad(owner->gameObject());
  // The second argument ties the listener to a behaviour, so its exception is logged under that
  // object's name and disables it.
  scenes.AddSceneLoaded([](const eng::Scene&) { throw std::runtime_error("owned boom"); }, owner);
  scenes.AddSceneLoaded([&heard](const eng::Scene&) { ++heard; });
  skytest::LogCapture log;
  for (int load = 0; load < 2; ++load) {
    scenes.LoadScene(load == 0 ? "Next" : "Main");
    w.Frames(1);
  }
  EXPECT_EQ(heard, 2) << "the listener after the throwing ones heard both loads";
  EXPECT_EQ(scenes.GetActiveScene().name, "Main");
  const auto errors = log.Lines("error");
  // Two throwing listeners over two loads would give four lines if they were called again; after
  // the first throw neither is.
  ASSERT_EQ(errors.size(), 2u) << "each throwing listener logged once: " << log.All();
  EXPECT_NE(log.All().find("ownerless boom"), std::string::npos);
  EXPECT_NE(log.All().find("\"Gang/Thug\" Faulty.scene-loaded listener threw: owned boom"), std::string::npos)
      << log.All();
  EXPECT_FALSE(owner->enabled());
}

}  // namespace
