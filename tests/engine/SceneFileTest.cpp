// Scene files: reflected fields of every kind, references, prefab instances with overrides, and
// errors that name the file, the object and the field.

#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/SceneError.h"
#include "support/TestWorld.h"

using nlohmann::json;

namespace {

// Scene files give a mode as its number: "mode": 2 reads as Fly.
enum class Mode { Walk = 0, Run = 1, Fly = 2 };

// A component with a field of each kind the loader handles. It doubles as a probe: Awake records
// what its peer looked like at that moment, and the two named methods leave visible traces in
// label and count.
class Wiring : public eng::Behaviour {
 public:
  int count = 0;
  float speed = 0.f;
  bool flag = false;
  std::string label;
  glm::vec3 offset{0.f};
  Mode mode = Mode::Walk;
  std::vector<int> numbers;
  eng::Ref<eng::GameObject> target;
  eng::Ref<eng::Transform> anchor;
  eng::Ref<Wiring> peer;
  std::vector<eng::Ref<eng::GameObject>> list;
  eng::Prefab spawn;
  // -1 means Awake has not run and -2 that it ran without a peer. Any other value is the peer's
  // count as Awake saw it.
  int awakeSawPeerCount = -1;
  void Awake() override { awakeSawPeerCount = peer ? peer->count : -2; }
  void Hello(std::string who) { label = "hello " + who; }
  void Add(int n) { count += n; }
  // The names given here are the keys a scene file may use and the names SendMessage looks up.
  // awakeSawPeerCount is left out because it is a result, not an input; spawn is added separately
  // in Register.
  static void Describe(eng::ClassBuilder<Wiring>& c) {
    c.Field("count", &Wiring::count)
        .Field("speed", &Wiring::speed)
        .Field("flag", &Wiring::flag)
        .Field("label", &Wiring::label)
        .Field("offset", &Wiring::offset)
        .Field("mode", &Wiring::mode)
        .Field("numbers", &Wiring::numbers)
        .Field("target", &Wiring::target)
        .Field("anchor", &Wiring::anchor)
        .Field("peer", &Wiring::peer)
        .Field("list", &Wiring::list)
        .Method("Hello", &Wiring::Hello)
        .Method("Add", &Wiring::Add);
  }
};

}  // namespace

// Prefab-valued fields are read by name through the resources.
namespace eng {
// An explicit specialisation has to be declared before its first use, so this stands ahead of
// Register, which calls both functions.
template <>
struct FieldCodec<Prefab> {
  static void Read(const nlohmann::json& j, Prefab& v, LoadContext& ctx) {
    if (!j.is_string()) throw FieldError("expected a prefab name");
    try {
      v = ctx.resources().LoadPrefab(j.get<std::string>());
    } catch (const SceneError& e) {
      // Passes a failed prefab load on as the same error type as a value of the wrong kind,
      // keeping the message.
      throw FieldError(e.what());
    }
  }
  // Writes the name alone, which is the form Read accepts.
  static nlohmann::json Write(const Prefab& v) { return v.name(); }
};
}  // namespace eng

namespace {

void Register(eng::TypeRegistry& r) {
  // Adds "spawn" to the type's field list by hand, as a name, a reader and a writer. The casts to
  // Wiring hold because the entry belongs to Wiring's own list, so it is given components of that
  // type.
  r.Add<Wiring>("Wiring").fields.push_back(
      {"spawn",
       [](eng::Component& c, const json& j, eng::LoadContext& ctx) {
         eng::FieldCodec<eng::Prefab>::Read(j, static_cast<Wiring&>(c).spawn, ctx);
       },
       [](const eng::Component& c) { return eng::FieldCodec<eng::Prefab>::Write(static_cast<const Wiring&>(c).spawn); }});
}

// Builds one scene object with a single Wiring component. Other objects refer to it as "#"
// followed by the id.
json WiringObj(const std::string& name, const std::string& id, json fields) {
  return {{"name", name}, {"id", id}, {"components", json::array({{{"type", "Wiring"}, {"fields", fields}}})}};
}

TEST(SceneFile, SetsEveryFieldKindAndResolvesReferencesBeforeCreation) {
  skytest::TestWorld w(Register);
  // A comes first and points at B, which has not been read yet at that point, so references cannot
  // be resolved in a single pass down the file.
  w.WriteScene("Main", json::array({WiringObj("A", "a",
                                              {{"count", 3},
                                               {"speed", 2.5},
                                               {"flag", true},
                                               {"label", "x"},
                                               {"offset", {1, 2, 3}},
                                               {"mode", 2},
                                               {"numbers", {4, 5}},
                                               {"target", "#b"},
                                               {"anchor", "#b"},
                                               {"peer", "#b"},
                                               {"list", {"#b", "#a"}}}),
                                    WiringObj("B", "b", {{"count", 7}})}));
  ASSERT_TRUE(w.Load("Main")) << w.engine().scenes().lastError();
  auto* a = w.world().Find("A")->GetComponent<Wiring>();
  auto* b = w.world().Find("B")->GetComponent<Wiring>();
  EXPECT_EQ(a->count, 3);
  EXPECT_FLOAT_EQ(a->speed, 2.5f);
  EXPECT_TRUE(a->flag);
  EXPECT_EQ(a->label, "x");
  EXPECT_EQ(a->offset, glm::vec3(1, 2, 3));
  EXPECT_EQ(a->mode, Mode::Fly);
  EXPECT_EQ(a->numbers, (std::vector<int>{4, 5}));
  // The same text "#b" gives the object, its transform or its Wiring component, depending on the
  // type of the field that holds it.
  EXPECT_EQ(a->target.get(), &b->gameObject());
  EXPECT_EQ(a->anchor.get(), &b->transform());
  EXPECT_EQ(a->peer.get(), b);
  // Fatal on failure, because the list is indexed next. Its second entry is A's reference to
  // itself.
  ASSERT_EQ(a->list.size(), 2u);
  EXPECT_EQ(a->list[1].get(), &a->gameObject());
  // Had A woken before B's fields were set, it would have seen B's initial count of 0; with peer
  // unresolved it would have recorded -2.
  EXPECT_EQ(a->awakeSawPeerCount, 7) << "references and the other object's fields are set before any creation call";
}

TEST(SceneFile, NamedMethodsTakeNoArgumentAStringOrAnInt) {
  skytest::TestWorld w(Register);
  w.WriteScene("Main", json::array({WiringObj("A", "a", json::object())}));
  ASSERT_TRUE(w.Load("Main"));
  eng::GameObject* go = w.world().Find("A");
  // The result counts the calls that were made: 1 when the method ran, 0 when the name is unknown
  // or the argument does not fit.
  EXPECT_EQ(go->SendMessage("Hello", std::string("Punch")), 1);
  EXPECT_EQ(go->GetComponent<Wiring>()->label, "hello Punch");
  EXPECT_EQ(go->SendMessage("Add", 4), 1);
  EXPECT_EQ(go->SendMessage("Add", std::string("four")), 0) << "an argument of the wrong kind is refused";
  EXPECT_EQ(go->SendMessage("Missing"), 0);
  // Still 4 from the one accepted call: the refused "four" did not touch the count.
  EXPECT_EQ(go->GetComponent<Wiring>()->count, 4);
}

struct BadScene {
  const char* what;
  json objects;
  // Every one of these must appear somewhere in the error text.
  std::vector<std::string> mentions;
  // GoogleTest finds this function by argument-dependent lookup and prints the case's name instead
  // of the raw bytes of the struct.
  friend void PrintTo(const BadScene& c, std::ostream* os) { *os << c.what; }
};

class BadSceneTable : public ::testing::TestWithParam<BadScene> {};

TEST_P(BadSceneTable, IsAnErrorNamingWhereAndWhat) {
  const BadScene& c = GetParam();
  // A fresh world for each case, so an error or object from one cannot show up in another.
  skytest::TestWorld w(Register);
  w.WriteScene("Main", c.objects);
  EXPECT_FALSE(w.Load("Main")) << c.what;
  const std::string err = w.engine().scenes().lastError();
  for (const auto& m : c.mentions) EXPECT_NE(err.find(m), std::string::npos) << c.what << ": " << err;
  EXPECT_TRUE(w.world().objects().empty()) << "nothing half-built is left";
}

// Each row breaks one rule in an otherwise loadable scene. Some texts go beyond the names: 1.5 for
// count must be answered with "integer", and two objects sharing the id "x" with "twice".
INSTANTIATE_TEST_SUITE_P(
    Cases, BadSceneTable,
    ::testing::Values(
        BadScene{"unknown field", json::array({WiringObj("Hero", "h", {{"sped", 1}})}), {"Main.json", "Hero", "sped"}},
        BadScene{"wrong kind", json::array({WiringObj("Hero", "h", {{"count", "three"}})}), {"Hero", "count"}},
        BadScene{"float for int", json::array({WiringObj("Hero", "h", {{"count", 1.5}})}), {"count", "integer"}},
        BadScene{"dangling reference", json::array({WiringObj("Hero", "h", {{"target", "#nobody"}})}),
                 {"Hero", "target", "nobody"}},
        BadScene{"unknown component",
                 json::array({{{"name", "Hero"}, {"components", json::array({{{"type", "Nope"}}})}}}),
                 {"Hero", "Nope"}},
        BadScene{"unknown object key", json::array({{{"name", "Hero"}, {"colour", 1}}}), {"Hero", "colour"}},
        BadScene{"duplicate id", json::array({WiringObj("A", "x", {}), WiringObj("B", "x", {})}), {"x", "twice"}},
        BadScene{"unknown prefab", json::array({{{"prefab", "Ghost"}}}), {"Ghost"}},
        BadScene{"unknown layer", json::array({{{"name", "L"}, {"layer", "Nowhere"}}}), {"L", "Nowhere"}}));

TEST(SceneFile, PrefabInstancesTakeOverridesAndScopeTheirIds) {
  skytest::TestWorld w(Register);
  // The references run both ways inside the prefab: the root targets "#wheel" and the wheel's peer
  // is "#root". With two instances in one scene these ids occur twice, so they must be looked up
  // within each instance.
  w.WritePrefab("Car", {{"name", "Car"},
                        {"id", "root"},
                        {"components", json::array({{{"type", "Wiring"}, {"fields", {{"count", 1}, {"target", "#wheel"}}}}})},
                        {"children", json::array({{{"name", "Wheel"},
                                                   {"id", "wheel"},
                                                   {"transform", {{"position", {1, 0, 0}}}},
                                                   {"components", json::array({{{"type", "Wiring"},
                                                                                {"fields", {{"peer", "#root"}}}}})}}})}});
  // An override's path starts at the instance's root: "" is the root itself and "Wheel" its child.
  // From outside, an inner object is reached by the instance's id and then its own, as in
  // "#c2/wheel".
  w.WriteScene("Main", json::array({{{"prefab", "Car"}, {"id", "c1"}, {"name", "Car1"}, {"transform", {{"position", {10, 0, 0}}}}},
                                    {{"prefab", "Car"},
                                     {"id", "c2"},
                                     {"name", "Car2"},
                                     {"overrides", json::array({{{"path", ""}, {"components", json::array({{{"type", "Wiring"}, {"fields", {{"count", 5}}}}})}},
                                                                {{"path", "Wheel"}, {"active", false}}})}},
                                    WiringObj("Driver", "d", {{"target", "#c2/wheel"}})}));
  ASSERT_TRUE(w.Load("Main")) << w.engine().scenes().lastError();
  eng::GameObject* car1 = w.world().Find("Car1");
  eng::GameObject* car2 = w.world().Find("Car2");
  ASSERT_TRUE(car1 && car2);
  auto* c1 = car1->GetComponent<Wiring>();
  auto* c2 = car2->GetComponent<Wiring>();
  EXPECT_EQ(c1->count, 1);
  // The override changes count alone. The target set in the prefab survives it, as the check on
  // c2->target shows.
  EXPECT_EQ(c2->count, 5);
  EXPECT_EQ(c1->target.get(), &car1->transform().Find("Wheel")->gameObject()) << "inner references stay inside";
  EXPECT_EQ(c2->target.get(), &car2->transform().Find("Wheel")->gameObject());
  EXPECT_FALSE(c2->target->activeSelf());
  // The instance places the root at x = 10 and the wheel keeps its local x = 1, so its world
  // position is 11.
  EXPECT_EQ(car1->transform().Find("Wheel")->position(), glm::vec3(11, 0, 0));
  // Driver holds the very wheel that belongs to Car2, not the one in Car1.
  EXPECT_EQ(w.world().Find("Driver")->GetComponent<Wiring>()->target.get(), c2->target.get());
}

// Siblings that share a name are told apart in override paths as in object paths: "Seat[1]" is
// the second "Seat"; a plain name the first; an index past the last names no child.
struct IndexedOverride {
  std::string path;
  std::vector<int> counts;  // of the three seats, in order; empty: the load must fail
};

class PrefabOverrideIndex : public ::testing::TestWithParam<IndexedOverride> {};

TEST_P(PrefabOverrideIndex, ReachesTheNamedSibling) {
  const IndexedOverride c = GetParam();
  skytest::TestWorld w(Register);
  // Three seats alike in name and count, so only their order tells them apart, and a 7 shows where
  // the override landed.
  json seats = json::array();
  for (int i = 0; i < 3; ++i)
    seats.push_back({{"name", "Seat"}, {"components", json::array({{{"type", "Wiring"}, {"fields", {{"count", 0}}}}})}});
  w.WritePrefab("Bus", {{"name", "Bus"}, {"children", seats}});
  w.WriteScene("Main", json::array({{{"prefab", "Bus"},
                                     {"name", "Bus"},
                                     {"overrides", json::array({{{"path", c.path},
                                                                 {"components", json::array({{{"type", "Wiring"},
                                                                                              {"fields", {{"count", 7}}}}})}}})}}}));
  // An empty list marks a path that must fail. The error has to quote the path as written, and
  // there are no seats to count afterwards.
  if (c.counts.empty()) {
    EXPECT_FALSE(w.Load("Main"));
    EXPECT_NE(w.engine().scenes().lastError().find(c.path), std::string::npos) << w.engine().scenes().lastError();
    return;
  }
  ASSERT_TRUE(w.Load("Main")) << w.engine().scenes().lastError();
  const eng::Transform& bus = w.world().Find("Bus")->transform();
  std::vector<int> counts;
  // Reads the counts in child order, the order in which the prefab lists the seats.
  for (int i = 0; i < bus.childCount(); ++i) counts.push_back(bus.GetChild(i)->gameObject().GetComponent<Wiring>()->count);
  EXPECT_EQ(counts, c.counts);
}

// "Seat" and "Seat[0]" mean the same child. With three seats the last index is 2, so "Seat[3]"
// names none, and "Seat[x]" has no number to use.
INSTANTIATE_TEST_SUITE_P(Paths, PrefabOverrideIndex,
                         ::testing::Values(IndexedOverride{"Seat", {7, 0, 0}}, IndexedOverride{"Seat[0]", {7, 0, 0}},
                                           IndexedOverride{"Seat[1]", {0, 7, 0}}, IndexedOverride{"Seat[2]", {0, 0, 7}},
                                           IndexedOverride{"Seat[3]", {}}, IndexedOverride{"Seat[x]", {}}));

TEST(SceneFile, InstantiatePlacesAPrefabBeforeItWakes) {
  skytest::TestWorld w(Register);
  w.WritePrefab("Dust", {{"name", "Dust"}, {"components", json::array({{{"type", "Wiring"}, {"fields", {{"count", 2}}}}})}});
  // The spawn field is read by the codec above, so the prefab is already loaded once the scene is.
  w.WriteScene("Main", json::array({WiringObj("Spawner", "s", {{"spawn", "Dust"}})}));
  ASSERT_TRUE(w.Load("Main")) << w.engine().scenes().lastError();
  auto* spawner = w.world().Find("Spawner")->GetComponent<Wiring>();
  // glm takes w first, so (1, 0, 0, 0) is the identity rotation.
  eng::GameObject* dust = spawner->Instantiate(spawner->spawn, {1, 2, 3}, glm::quat(1, 0, 0, 0));
  // Fatal on failure, because dust is dereferenced next.
  ASSERT_NE(dust, nullptr);
  EXPECT_EQ(dust->transform().position(), glm::vec3(1, 2, 3));
  EXPECT_EQ(dust->GetComponent<Wiring>()->count, 2);
  EXPECT_TRUE(dust->activeInHierarchy());
}

}  // namespace
