// Destroys asked from inside OnDestroy, repeated destroys, and the order of the OnDestroy calls.
// Run under AddressSanitizer: a pass that touched a freed object or component fails the test there.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "support/TestWorld.h"

namespace {

std::vector<std::string> gDestroyed;

// Records its OnDestroy and runs whatever the test gave it to do there.
class Doomed : public eng::Behaviour {
 public:
  void OnDestroy() override {
    gDestroyed.push_back(name());
    if (onDestroy) onDestroy(*this);
  }
  std::function<void(Doomed&)> onDestroy;
  static void Describe(eng::ClassBuilder<Doomed>&) {}
};

void Register(eng::TypeRegistry& r) { r.Add<Doomed>("Doomed"); }

class DestroyPathTest : public ::testing::Test {
 public:
  DestroyPathTest() : w(Register) {
    gDestroyed.clear();
    w.WriteScene("Main", nlohmann::json::array());
    EXPECT_TRUE(w.Load("Main"));
  }

  // A new object with a Doomed behaviour, under `parent` when given.
  Doomed& Make(const std::string& name, eng::GameObject* parent = nullptr) {
    eng::GameObject* go = w.world().CreateObject(name);
    if (parent) go->transform().SetParent(&parent->transform());
    return *go->AddComponent<Doomed>();
  }
  eng::GameObject& Obj(Doomed& d) { return d.gameObject(); }

  skytest::TestWorld w;
};

TEST_F(DestroyPathTest, DestroysAskedFromOnDestroyNeverTouchFreedMemory) {
  struct Case {
    const char* label;
    // Builds the objects, wires their OnDestroy and returns the object to destroy.
    std::function<eng::GameObject*(DestroyPathTest&)> build;
    std::vector<std::string> expected;  // OnDestroy calls, in order
  };
  const std::vector<Case> cases = {
      {"a component destroying itself while its object goes",
       [](DestroyPathTest& t) {
         Doomed& a = t.Make("A");
         a.onDestroy = [](Doomed& self) { self.Destroy(&self); };
         return &t.Obj(a);
       },
       {"A"}},
      {"a child destroying its own object while its parent goes",
       [](DestroyPathTest& t) {
         Doomed& parent = t.Make("Parent");
         Doomed& child = t.Make("Child", &t.Obj(parent));
         child.onDestroy = [](Doomed& self) { self.Destroy(&self.gameObject()); };
         return &t.Obj(parent);
       },
       {"Child", "Parent"}},
      {"an object destroying its parent, which stays until then",
       [](DestroyPathTest& t) {
         Doomed& parent = t.Make("Parent");
         Doomed& child = t.Make("Child", &t.Obj(parent));
         t.Make("Sibling", &t.Obj(parent));
         child.onDestroy = [](Doomed& self) { self.Destroy(&self.transform().parent()->gameObject()); };
         return &t.Obj(child);
       },
       {"Child", "Sibling", "Parent"}},
      {"a grandchild destroying its grandparent's whole tree",
       [](DestroyPathTest& t) {
         Doomed& top = t.Make("Top");
         Doomed& mid = t.Make("Mid", &t.Obj(top));
         Doomed& low = t.Make("Low", &t.Obj(mid));
         low.onDestroy = [](Doomed& self) {
           self.Destroy(&self.transform().root()->gameObject());
           self.Destroy(&self.transform().parent()->gameObject());
           self.Destroy(&self.gameObject());
         };
         return &t.Obj(mid);
       },
       {"Low", "Mid", "Top"}},
      {"a child destroying its parent's component while both go",
       [](DestroyPathTest& t) {
         Doomed& parent = t.Make("Parent");
         Doomed& child = t.Make("Child", &t.Obj(parent));
         child.onDestroy = [](Doomed& self) {
           self.Destroy(self.transform().parent()->gameObject().GetComponent<Doomed>());
         };
         return &t.Obj(parent);
       },
       {"Child", "Parent"}},
      {"an object spawning a child under itself while it goes",
       [](DestroyPathTest& t) {
         Doomed& a = t.Make("A");
         a.onDestroy = [&t](Doomed& self) {
           if (self.gameObject().transform().childCount() == 0) t.Make("Late", &self.gameObject());
         };
         return &t.Obj(a);
       },
       {"A", "Late"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    gDestroyed.clear();
    const size_t before = w.world().objectCount();
    eng::GameObject* target = c.build(*this);
    w.world().Destroy(*target);
    w.Frames(2);
    EXPECT_EQ(gDestroyed, c.expected);
    EXPECT_EQ(w.world().objectCount(), before) << "every object of the case is gone";
  }
}

TEST_F(DestroyPathTest, DestroyOfSomethingAlreadyGoingIsANoOp) {
  Doomed& parent = Make("Parent");
  Doomed& child = Make("Child", &Obj(parent));
  eng::Ref<eng::GameObject> parentRef(&Obj(parent)), childRef(&Obj(child));
  w.world().Destroy(Obj(parent));
  w.world().Destroy(Obj(parent));
  w.world().Destroy(Obj(child));
  w.world().Destroy(child);
  w.Frames(1);
  EXPECT_EQ(gDestroyed, (std::vector<std::string>{"Child", "Parent"})) << "each OnDestroy exactly once";
  EXPECT_FALSE(parentRef);
  EXPECT_FALSE(childRef);
}

// Children before parents, then creation order; the objects are made so that creation order, sibling
// order and depth all disagree with one another.
TEST_F(DestroyPathTest, OnDestroyRunsChildrenFirstThenInCreationOrder) {
  Doomed& root2 = Make("Root2");
  Doomed& root1 = Make("Root1");
  Doomed& b = Make("B", &Obj(root1));
  Doomed& a = Make("A", &Obj(root1));
  Make("A1", &Obj(a));
  Make("B1", &Obj(b));
  Make("R2c", &Obj(root2));
  // Re-parenting changes sibling order but not creation order.
  Obj(b).transform().SetParent(nullptr);
  Obj(b).transform().SetParent(&Obj(root1).transform());
  eng::Scene scene = w.engine().scenes().GetActiveScene();
  w.world().DestroyScene(scene.handle);
  EXPECT_EQ(gDestroyed, (std::vector<std::string>{"A1", "B1", "B", "A", "R2c", "Root2", "Root1"}));
}

TEST_F(DestroyPathTest, AComponentAloneGoesAndItsObjectStays) {
  Doomed& first = Make("Holder");
  auto* second = Obj(first).AddComponent<Doomed>();
  first.onDestroy = [second](Doomed& self) {
    self.Destroy(second);  // the other component: next pass, same end of frame
    self.Destroy(&self);   // itself again: nothing
  };
  eng::Ref<eng::GameObject> holder(&Obj(first));
  w.world().Destroy(first);
  w.Frames(1);
  EXPECT_EQ(gDestroyed, (std::vector<std::string>{"Holder", "Holder"}));
  ASSERT_TRUE(holder);
  EXPECT_EQ(holder->components().size(), 0u);
}

}  // namespace
