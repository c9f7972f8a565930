// Object paths name every object uniquely among same-named siblings and roots, and lead back to it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/ObjectPath.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "support/TestWorld.h"

namespace {

using eng::GameObject;
using eng::ObjectPath;

class ObjectPaths : public ::testing::Test {
 protected:
  // Siblings keep the order in which they are made, and the indices in the paths count in that
  // order.
  GameObject* Make(const std::string& name, GameObject* parent = nullptr) {
    GameObject* go = world.world().CreateObject(name);
    if (parent) go->transform().SetParent(&parent->transform());
    return go;
  }
  skytest::TestWorld world{nullptr};
};

TEST_F(ObjectPaths, CountSameNamedSiblingsFromZeroAndListParentsFirst) {
  GameObject* a = Make("A");
  Make("X", a);
  Make("X", a);
  Make("Y", a);
  GameObject* x2 = Make("X", a);
  Make("A");
  Make("Z", x2);  // made after the second root, listed under its parent
  // An inactive object is listed and found like the others.
  Make("B")->SetActive(false);

  std::vector<std::string> paths;
  std::vector<GameObject*> objects;
  ObjectPath::ForEach(world.world(), [&](GameObject& go, const std::string& path) {
    paths.push_back(path);
    objects.push_back(&go);
  });
  // The index counts siblings of the same name, so Y does not use one up and the third X is X[2].
  // The first of a name carries no index.
  EXPECT_EQ(paths, (std::vector<std::string>{"A", "A/X", "A/X[1]", "A/Y", "A/X[2]", "A/X[2]/Z", "A[1]", "B"}));
  for (size_t i = 0; i < paths.size(); ++i)
    EXPECT_EQ(ObjectPath::Find(world.world(), paths[i]), objects[i]) << paths[i] << " leads back to its object";
}

TEST_F(ObjectPaths, FindNothingForPathsThatNameNoObject) {
  GameObject* a = Make("A");
  Make("X", a);
  GameObject* tank = Make("Tank[0]", a);
  EXPECT_EQ(ObjectPath::Find(world.world(), "A/Tank[0]"), tank)
      << "an index of 0 is never written, so it reads as part of the name";
  // X exists as a child, but a path starts at a root. Brackets around -1 or a word are no index,
  // and no object here has such a name.
  for (const char* path : {"A/X[1]", "A[1]", "C", "A/Y", "X", "A/", "", "A/X/Q", "A/X[-1]", "A/X[one]"})
    EXPECT_EQ(ObjectPath::Find(world.world(), path), nullptr) << path;
}

// A slash or an index from 1 up makes a path; [0] and [x] leave the text a plain name.
TEST(ObjectPathText, PlainNamesAreNotPaths) {
  const struct {
    const char* text;
    bool path;
  } cases[] = {{"Player", false},   {"Enemies/Enemy", true}, {"Enemy[2]", true},
               {"Enemy[0]", false}, {"Enemy[x]", false},     {"Main Camera", false}};
  for (const auto& c : cases) EXPECT_EQ(ObjectPath::IsPath(c.text), c.path) << c.text;
}

}  // namespace
