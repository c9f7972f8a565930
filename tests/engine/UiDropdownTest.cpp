// The drop-down list: caption and rows from its options, opening and closing, picks (in range,
// changing or not) and the change listeners, and taps wired through buttons.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/app/Platform.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Text.h"
#include "support/TestWorld.h"

using nlohmann::json;

namespace {

// Builds one scene object. Its id equals its name, which is what lets references such as #Picker
// and #Caption find it. The components are taken by value because a RectTransform is put in front
// of them.
json Element(const std::string& name, json components, json children = json::array(), bool active = true) {
  components.insert(components.begin(), json::object({{"type", "RectTransform"}}));
  return {{"name", name},        {"id", name}, {"layer", "UI"}, {"active", active}, {"components", components},
          {"children", children}};
}
json Label(const std::string& name) { return Element(name, json::array({{{"type", "Text"}}})); }
// Builds a button that calls a method of the picker's Dropdown. The argument travels as text, and
// the field is left out when empty, as for Toggle.
json Tap(const std::string& method, const std::string& argument = "") {
  json fields = {{"target", "#Picker"}, {"component", "Dropdown"}, {"method", method}};
  if (!argument.empty()) fields["argument"] = argument;
  return {{"type", "Button"}, {"fields", fields}};
}

// Loads a scene with a picker, a separate list of four rows and a listener that records the picked
// values.
class DropdownTest : public ::testing::Test {
 protected:
  // Options and start value are parameters so that a derived fixture can load the same scene with
  // others. By default the value 1 selects Green.
  explicit DropdownTest(std::vector<std::string> options = {"Red", "Green", "Blue"}, int value = 1)
      : w([](eng::TypeRegistry& r) { eng::RegisterUiTypes(r); }) {
    json rows = json::array();
    json items = json::array();
    // Four rows for three default options, so one row is left over to test hiding.
    for (int i = 0; i < 4; ++i) {
      const std::string n = std::to_string(i);
      // The number i is both the argument the row's button sends and the label's position in
      // itemTexts. The two must agree, or a tap would pick another entry than the one shown.
      rows.push_back(Element("Row" + n, json::array({Tap("Select", n)}), json::array({Label("RowLabel" + n)})));
      items.push_back("#RowLabel" + n);
    }
    // List and Picker are siblings under the canvas. Closing the list hides its rows without
    // hiding the picker that opens it again.
    w.WriteScene("Main", json::array({Element("Canvas", json::array({{{"type", "Canvas"}}}),
                                              json::array({Element("List", json::array(), rows),
                                                           Element("Picker",
                                                                   json::array({Tap("Toggle"),
                                                                                {{"type", "Dropdown"},
                                                                                 {"fields",
                                                                                  {{"options", options},
                                                                                   {"value", value},
                                                                                   {"captionText", "#Caption"},
                                                                                   {"list", "#List"},
                                                                                   {"itemTexts", items}}}}}),
                                                                   json::array({Label("Caption")}))}))}));
    // EXPECT rather than ASSERT, because ASSERT returns a value-less return and cannot be used in
    // a constructor.
    EXPECT_TRUE(w.Load("Main")) << w.engine().scenes().lastError();
    // Added after loading, so setting up the start value leaves no entry. The listener reads the
    // value when it is called, so it records the new one only if the dropdown stores it before
    // notifying.
    picker().onValueChanged.AddListener([this] { changes.push_back(picker().value); });
  }
  eng::Dropdown& picker() { return w.C<eng::Dropdown>("Picker"); }
  std::string TextOf(const std::string& name) { return w.C<eng::Text>(name).text(); }
  bool Active(const std::string& name) { return w.Get(name).activeSelf(); }
  // Goes through the button, so the wiring from the scene is tested along with the dropdown.
  void Press(const std::string& name) { w.C<eng::Button>(name).Press(); }

  skytest::TestWorld w;
  std::vector<int> changes;
};

TEST_F(DropdownTest, StartsClosedShowingItsValueWithOneRowPerOption) {
  EXPECT_FALSE(picker().isOpen());
  EXPECT_EQ(TextOf("Caption"), "Green");
  EXPECT_EQ(picker().selectedText(), "Green");
  EXPECT_EQ(TextOf("RowLabel0"), "Red");
  EXPECT_EQ(TextOf("RowLabel2"), "Blue");
  EXPECT_TRUE(Active("Row2"));
  EXPECT_FALSE(Active("Row3")) << "a row without an option is hidden";
}

TEST_F(DropdownTest, TapsOpenPickAndCloseAndOnlyAChangeNotifies) {
  // A tap and the state expected after it. The changes list is the whole history so far, not just
  // what this tap added.
  struct Step {
    const char* press;
    bool open;
    const char* caption;
    std::vector<int> changes;
  };
  const std::vector<Step> steps = {
      {"Picker", true, "Green", {}},   // the caption's tap opens the list
      {"Row2", false, "Blue", {2}},    // a pick closes it and tells the listeners
      {"Picker", true, "Blue", {2}},   //
      {"Picker", false, "Blue", {2}},  // a second tap closes it again
      {"Picker", true, "Blue", {2}},   //
      {"Row2", false, "Blue", {2}},    // the same entry: closed, no change
      {"Row0", false, "Blue", {2}},    // a closed list's rows are hidden and take no tap
      {"Picker", true, "Blue", {2}},   //
      {"Row0", false, "Red", {2, 0}},  //
  };
  // The steps share one picker and each starts from the state the last one left, so their order
  // matters.
  for (const Step& s : steps) {
    Press(s.press);
    EXPECT_EQ(picker().isOpen(), s.open) << s.press;
    EXPECT_EQ(TextOf("Caption"), s.caption) << s.press;
    // Comparing the full history also catches a repeated notice: picking Blue twice must leave a
    // single 2.
    EXPECT_EQ(changes, s.changes) << s.press;
  }
}

TEST_F(DropdownTest, OutOfRangePicksAndSilentSetsChangeNothingThatListens) {
  // Opened first, because a closed list could not show whether a bad pick closes it.
  picker().Show();
  // One below the range, the first index past the three options, and one far beyond.
  for (int index : {-1, 3, 99}) {
    picker().Select(index);
    EXPECT_EQ(picker().value, 1) << index;
    EXPECT_TRUE(picker().isOpen()) << "an index without an option is ignored: " << index;
  }
  picker().SetValueWithoutNotify(0);
  EXPECT_EQ(TextOf("Caption"), "Red");
  // An index out of range is ignored, not clamped: the value stays 0 and does not become 2.
  picker().SetValueWithoutNotify(7);
  EXPECT_EQ(picker().value, 0);
  EXPECT_TRUE(changes.empty());
}

class EmptyDropdown : public DropdownTest {
 protected:
  // No options but a start value of 5, which therefore points at nothing.
  EmptyDropdown() : DropdownTest({}, 5) {}
};

TEST_F(EmptyDropdown, WithoutOptionsShowsNothingAndHidesEveryRow) {
  // The value from the scene falls back to 0, although there is no option 0 either.
  EXPECT_EQ(picker().value, 0);
  EXPECT_EQ(picker().selectedText(), "");
  EXPECT_EQ(TextOf("Caption"), "");
  for (int i = 0; i < 4; ++i) EXPECT_FALSE(Active("Row" + std::to_string(i)));
  // With an empty list even index 0 is out of range, so no listener may hear of it.
  picker().Select(0);
  EXPECT_TRUE(changes.empty());
}

}  // namespace
