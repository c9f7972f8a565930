// Callback order across scene loads, activation, deferred destruction and weak handles.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "support/TestWorld.h"

using nlohmann::json;

namespace {

// Runs small scenes in a test world and checks when the engine calls its components back. Probe
// components append their object's name and the callback to this shared log, and tests compare the
// log, or parts of it, with the expected order. Destroyer and Ticking cover deferred destruction,
// scheduled calls and per-frame updates. A scene must be written before it is loaded, and many
// checks sit between the load and the next frame because the moment of a callback matters as much
// as its order.
std::vector<std::string> gLog;

class Probe : public eng::Behaviour {
 public:
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void OnDisable() override { Note("OnDisable"); }
  void Start() override { Note("Start"); }
  void Update() override {
    // Off by default, so per-frame entries do not crowd the exact lists the tests compare.
    if (logTicks) Note("Update");
  }
  void OnDestroy() override { Note("OnDestroy"); }
  void Note(const char* what) { gLog.push_back(name() + "." + what); }

  bool logTicks = false;
  static void Describe(eng::ClassBuilder<Probe>& c) { c.Field("logTicks", &Probe::logTicks); }
};

// Destroys its target in its first Update and records what it sees.
class Destroyer : public eng::Behaviour {
 public:
  void Update() override {
    // Without this guard a later frame would overwrite sawAfterDestroy with false, because target
    // is empty by then.
    if (done) return;
    done = true;
    Destroy(target.get());
    // Read in the same call as Destroy: both the weak handle and the lookup by name must still
    // succeed. The lookup uses a fixed name, so the scene has to call the object "Target".
    sawAfterDestroy = static_cast<bool>(target) && world().Find("Target") != nullptr;
  }
  eng::Ref<eng::GameObject> target;
  bool done = false;
  bool sawAfterDestroy = false;
  static void Describe(eng::ClassBuilder<Destroyer>& c) { c.Field("target", &Destroyer::target); }
};

class Ticking : public eng::Behaviour {
 public:
  void Update() override { ++ticks; }
  void Fire() { ++fired; }
  int ticks = 0;
  // Static, so the count can still be read after the component is gone. It also outlives a test,
  // hence the reset in the test that checks it.
  static inline int fired = 0;
  static void Describe(eng::ClassBuilder<Ticking>& c) { c.Method("Fire", &Ticking::Fire); }
};

void Register(eng::TypeRegistry& r) {
  r.Add<Probe>("Probe");
  r.Add<Destroyer>("Destroyer");
  r.Add<Ticking>("Ticking");
}

json Obj(const std::string& name, json extra = json::object()) {
  json o = {{"name", name}, {"components", json::array({{{"type", "Probe"}}})}};
  // Whole top-level keys are replaced, not merged: an extra with "components" drops the default
  // Probe, which is why Target below lists Probe again beside Ticking.
  o.update(extra);
  return o;
}

size_t IndexOf(const std::string& entry) {
  auto it = std::find(gLog.begin(), gLog.end(), entry);
  return it == gLog.end() ? std::string::npos : static_cast<size_t>(it - gLog.begin());
}

class LifecycleTest : public ::testing::Test {
 protected:
  // The log is global, so entries of an earlier test in the same process would otherwise show up
  // here.
  void SetUp() override { gLog.clear(); }
};

TEST_F(LifecycleTest, EveryCreationRunsBeforeAnySetUpAndInactiveObjectsWaitForActivation) {
  skytest::TestWorld w(Register, {"Main"});
  w.WriteScene("Main", json::array({Obj("A", {{"children", json::array({Obj("A1")})}}),
                                    Obj("B", {{"active", false}}), Obj("C")}));
  // No log size is -1, so a notice that never comes fails the check below.
  int loadedAt = -1;
  w.engine().scenes().AddSceneLoaded([&](const eng::Scene&) { loadedAt = static_cast<int>(gLog.size()); });
  ASSERT_TRUE(w.Load("Main"));
  w.Frames(1);

  // Awake and OnEnable run as a pair per object, parent before child, while Start waits until the
  // whole scene has been through both.
  const std::vector<std::string> expected = {"A.Awake",  "A.OnEnable", "A1.Awake", "A1.OnEnable", "C.Awake",
                                             "C.OnEnable", "A.Start",  "A1.Start", "C.Start"};
  EXPECT_EQ(gLog, expected);
  // Three active objects with two creation callbacks each make six entries.
  EXPECT_EQ(loadedAt, 6) << "the scene-loaded notice comes after creation, before set-up";

  gLog.clear();
  w.world().FindAny("B")->SetActive(true);
  // No frame has run since SetActive: it makes both calls itself, and Start is left to the next
  // frame.
  EXPECT_EQ(gLog, (std::vector<std::string>{"B.Awake", "B.OnEnable"}));
  w.Frames(1);
  EXPECT_EQ(gLog.back(), "B.Start");

  gLog.clear();
  w.world().Find("A")->SetActive(false);
  EXPECT_EQ(gLog, (std::vector<std::string>{"A.OnDisable", "A1.OnDisable"}));
  w.world().Find("B")->SetActive(false);
  // B is inactive at this point, so Find would return null and FindAny is needed.
  w.world().FindAny("B")->SetActive(true);
  EXPECT_EQ(IndexOf("B.Awake"), std::string::npos) << "creation runs once";
  w.Frames(1);
  EXPECT_EQ(std::count(gLog.begin(), gLog.end(), "B.Start"), 0) << "set-up runs once";
}

TEST_F(LifecycleTest, SceneLoadTearsDownTheOldSceneFirstAndKeepsSurvivors) {
  skytest::TestWorld w(Register, {"One", "Two"});
  w.WriteScene("One", json::array({Obj("Old"), Obj("Keeper")}));
  w.WriteScene("Two", json::array({Obj("New")}));
  ASSERT_TRUE(w.Load("One"));
  w.engine().scenes().DontDestroyOnLoad(*w.world().Find("Keeper"));
  // Lets the first scene's Start calls happen before the log is cleared, so they cannot mix with
  // the entries of the load.
  w.Frames(1);
  gLog.clear();

  w.engine().scenes().LoadScene("Two");
  EXPECT_EQ(w.engine().scenes().GetActiveScene().name, "One") << "a load waits for the end of the frame";
  w.Frames(1);
  EXPECT_EQ(w.engine().scenes().GetActiveScene().name, "Two");
  // Keeper has no entry: surviving brings neither OnDisable nor a second Awake. New.Start is not
  // here yet either, because the load came at the end of the frame.
  const std::vector<std::string> expected = {"Old.OnDisable", "Old.OnDestroy", "New.Awake", "New.OnEnable"};
  EXPECT_EQ(gLog, expected);
  ASSERT_NE(w.world().Find("Keeper"), nullptr);
  w.Frames(1);
  EXPECT_EQ(gLog.back(), "New.Start");
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrameAndEmptiesWeakHandles) {
  skytest::TestWorld w(Register);
  w.WriteScene("Main", json::array({Obj("Target", {{"id", "t"},
                                                   {"children", json::array({Obj("Child")})},
                                                   {"components", json::array({{{"type", "Probe"}},
                                                                               {{"type", "Ticking"}}})}}),
                                    {{"name", "Killer"},
                                     {"components", json::array({{{"type", "Destroyer"},
                                                                  {"fields", {{"target", "#t"}}}}})}}}));
  ASSERT_TRUE(w.Load("Main"));
  // This raw pointer is good only until the coming frame ends; after that the weak handles have to
  // answer.
  eng::GameObject* target = w.world().Find("Target");
  eng::Ref<eng::GameObject> ref(target);
  eng::Ref<eng::GameObject> childRef(w.world().Find("Child"));
  eng::Ref<Ticking> tickRef(target->GetComponent<Ticking>());
  tickRef->Invoke("Fire", 5.f);
  Ticking::fired = 0;

  w.Frames(1);
  auto* killer = w.world().Find("Killer")->GetComponent<Destroyer>();
  EXPECT_TRUE(killer->sawAfterDestroy) << "still there for the rest of the frame";
  EXPECT_FALSE(ref) << "empty after the frame";
  EXPECT_FALSE(childRef) << "children go with their parent";
  EXPECT_FALSE(tickRef);
  // FindAny also sees inactive objects, so null here means gone, not just switched off.
  EXPECT_EQ(w.world().FindAny("Target"), nullptr);
  EXPECT_NE(IndexOf("Target.OnDestroy"), std::string::npos);
  EXPECT_NE(IndexOf("Child.OnDestroy"), std::string::npos);
  EXPECT_FALSE(killer->target) << "scene references read empty too";
  EXPECT_EQ(w.engine().scheduler().pendingInvokes(), 0u) << "its scheduled calls went with it";
  // Six seconds pass the five-second delay given to Invoke, so a call that was still scheduled
  // would have raised the count.
  w.Seconds(6);
  EXPECT_EQ(Ticking::fired, 0);
}

TEST_F(LifecycleTest, RemovingABehaviourStopsItsTicksAndWeakHandle) {
  skytest::TestWorld w(Register);
  w.WriteScene("Main", json::array({{{"name", "T"}, {"components", json::array({{{"type", "Ticking"}}})}}}));
  ASSERT_TRUE(w.Load("Main"));
  eng::GameObject* go = w.world().Find("T");
  auto* t = go->GetComponent<Ticking>();
  w.Frames(3);
  EXPECT_EQ(t->ticks, 3);
  eng::Ref<Ticking> ref(t);
  w.world().Destroy(*t);
  EXPECT_EQ(go->GetComponent<Ticking>(), t) << "a component asked to go stays until the end of the frame";
  w.Frames(2);
  EXPECT_FALSE(ref);
  // These two misses also prepare the checks below: had they been remembered, the component added
  // next would not be found.
  EXPECT_EQ(go->GetComponent<Ticking>(), nullptr) << "gone from lookups once removed";
  EXPECT_EQ(go->GetComponent<eng::Behaviour>(), nullptr);
  EXPECT_NE(w.world().Find("T"), nullptr) << "the object stays";
  // An answer of "absent" is not kept once the component arrives, by its own type or a base.
  auto* added = go->AddComponent<Ticking>();
  EXPECT_EQ(go->GetComponent<Ticking>(), added);
  EXPECT_EQ(go->GetComponent<eng::Behaviour>(), added);
  EXPECT_EQ(go->GetComponent<Probe>(), nullptr);
  auto* probe = go->AddComponent<Probe>();
  EXPECT_EQ(go->GetComponent<Probe>(), probe);
  // Ticking was added before Probe and both are Behaviours, so the lookup by base type keeps
  // giving Ticking.
  EXPECT_EQ(go->GetComponent<eng::Behaviour>(), added) << "the first match in component order";
}

TEST_F(LifecycleTest, DisabledBehaviourGetsCreationButNoSetUpUntilEnabled) {
  skytest::TestWorld w(Register);
  w.WriteScene("Main", json::array({{{"name", "P"},
                                     {"components", json::array({{{"type", "Probe"},
                                                                  {"enabled", false},
                                                                  {"fields", {{"logTicks", true}}}}})}}}));
  ASSERT_TRUE(w.Load("Main"));
  w.Frames(2);
  // The list is exact and logTicks is on, so an Update in either of these frames would show.
  EXPECT_EQ(gLog, (std::vector<std::string>{"P.Awake"}));
  w.world().Find("P")->GetComponent<Probe>()->setEnabled(true);
  w.Frames(1);
  EXPECT_EQ(gLog, (std::vector<std::string>{"P.Awake", "P.OnEnable", "P.Start", "P.Update"}));
}

TEST_F(LifecycleTest, FindAndTagsSeeOnlyActiveObjects) {
  skytest::TestWorld w(Register);
  w.WriteScene("Main", json::array({{{"name", "E1"}, {"tag", "ActiveEnemy"}},
                                    {{"name", "E2"}, {"tag", "ActiveEnemy"}, {"active", false}},
                                    {{"name", "E3"}, {"tag", "ActiveEnemy"}}}));
  ASSERT_TRUE(w.Load("Main"));
  EXPECT_EQ(w.world().FindGameObjectsWithTag("ActiveEnemy").size(), 2u);
  EXPECT_EQ(w.world().Find("E2"), nullptr);
  EXPECT_NE(w.world().FindAny("E2"), nullptr);
  // E1 and E3 both match; the one listed first in the scene is expected.
  EXPECT_EQ(w.world().FindWithTag("ActiveEnemy")->name(), "E1");
}

}  // namespace
