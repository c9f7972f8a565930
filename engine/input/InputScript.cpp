/*
 * Reads a JSON array of timed input events and turns it into a list sorted by time. Load reads the
 * file and hands its text to Parse, which checks the document and passes each entry through
 * ParseEvent to the parser of its one action. Checking is strict: an unknown member or a value of
 * the wrong type ends in an InputScriptError that names the source and, within an event, its
 * index. The first problem stops the parse, so callers get a complete script or an exception.
 */
#include "engine/input/InputScript.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <fstream>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string_view>

#include "engine/core/JsonNesting.h"

namespace eng {
namespace {

using nlohmann::json;

// FindAction looks for these keys and ParseAction dispatches on them. A name added here also needs
// a branch there and a place in FindAction's message, which spells the list out.
constexpr std::array<std::string_view, 7> kActions{"press", "key", "touch", "drag", "call", "set", "store"};

// Where a problem is, so every message names the file and the event.
struct Where {
  // A reference, so a Where must not outlive the source name; Parse makes one for each event and
  // drops it after that event.
  const std::string& source;
  std::size_t index;
};

// Never returning lets readers such as ReadPhase end in a call to this without a return value.
[[noreturn]] void Fail(const Where& where, const std::string& problem) {
  throw InputScriptError(fmt::format("{}: event[{}]: {}", where.source, where.index, problem));
}

std::string OneLine(std::string text) {
  std::replace(text.begin(), text.end(), '\n', ' ');
  std::replace(text.begin(), text.end(), '\r', ' ');
  return text;
}

// "number 2.5", "string \"x\"", "object" ... for messages about a wrong value.
std::string Describe(const json& value) {
  if (value.is_primitive() && !value.is_null()) return fmt::format("{} {}", value.type_name(), value.dump());
  return value.type_name();
}

json ParseDocument(const std::string& text, const std::string& source) {
  if (const auto at = JsonNesting::TooDeep(text)) {
    throw InputScriptError(
        fmt::format("{}: malformed JSON (byte {}): nested more than {} deep", source, *at, JsonNesting::kMaxDepth));
  }
  try {
    return json::parse(text);
  } catch (const json::parse_error& e) {
    // Drop nlohmann's "[json.exception.parse_error.101] " prefix; keep its position.
    std::string what = e.what();
    // rfind with position 0 is a prefix test. "[json.exception.parse_error.101] parse error" loses
    // everything up to and including "] ", leaving "parse error"; text without the prefix stays
    // whole.
    if (const auto end = what.find("] "); what.rfind("[json.exception", 0) == 0 && end != std::string::npos) {
      what.erase(0, end + 2);
    }
    throw InputScriptError(OneLine(fmt::format("{}: malformed JSON (byte {}): {}", source, e.byte, what)));
  } catch (const json::exception& e) {
    // A number too large for any type is refused while parsing, without a position.
    throw InputScriptError(OneLine(fmt::format("{}: malformed JSON: {}", source, e.what())));
  }
}

// Refusing unknown members catches misspellings that would otherwise pass silently, such as "hodl"
// leaving a key's hold at 0.
void CheckMembers(const json& object, std::initializer_list<std::string_view> allowed, const Where& where,
                  std::string_view context) {
  for (const auto& [name, value] : object.items()) {
    if (std::find(allowed.begin(), allowed.end(), name) == allowed.end()) {
      Fail(where, fmt::format("unknown member \"{}\" in {}", name, context));
    }
  }
}

const json& Require(const json& object, const char* name, const Where& where, std::string_view context) {
  const auto it = object.find(name);
  if (it == object.end()) Fail(where, fmt::format("{} needs \"{}\"", context, name));
  return *it;
}

double ReadNonNegative(const json& value, std::string_view what, const Where& where) {
  if (!value.is_number()) Fail(where, fmt::format("\"{}\" must be a number, not {}", what, Describe(value)));
  const double number = value.get<double>();
  if (!std::isfinite(number) || number < 0.0) {
    Fail(where, fmt::format("\"{}\" must not be negative, got {}", what, value.dump()));
  }
  return number;
}

int ReadFingerId(const json& value, const Where& where) {
  // The range is tested as long long before narrowing to int, so 3000000000 is refused instead of
  // wrapping. 2.0 is refused as well, since nlohmann stores it as a floating-point number.
  if (!value.is_number_integer() || value.get<long long>() < 0 || value.get<long long>() > INT_MAX) {
    Fail(where, fmt::format("finger \"id\" must be a non-negative integer, not {}", Describe(value)));
  }
  return value.get<int>();
}

std::string ReadName(const json& value, std::string_view what, const Where& where) {
  if (!value.is_string() || value.get<std::string>().empty()) {
    Fail(where, fmt::format("\"{}\" must be a non-empty string, not {}", what, Describe(value)));
  }
  return value.get<std::string>();
}

float ReadUnit(const json& value, std::string_view what, const Where& where) {
  // Both ends are valid. The what text goes into the message unquoted, so callers bring their own
  // quotes, as in touch "x".
  if (!value.is_number() || value.get<double>() < 0.0 || value.get<double>() > 1.0) {
    Fail(where, fmt::format("{} must be a number within 0..1, not {}", what, Describe(value)));
  }
  return value.get<float>();
}

glm::vec2 ReadPoint(const json& value, std::string_view what, const Where& where) {
  if (!value.is_array() || value.size() != 2) {
    Fail(where, fmt::format("\"{}\" must be an array of two numbers [x, y], not {}", what, value.dump()));
  }
  const std::string name = fmt::format("\"{}\" coordinate", what);
  return {ReadUnit(value[0], name, where), ReadUnit(value[1], name, where)};
}

double ReadAt(const json& event, const Where& where) {
  const auto it = event.find("at");
  if (it == event.end()) Fail(where, "missing \"at\" (seconds since start)");
  return ReadNonNegative(*it, "at", where);
}

std::string_view FindAction(const json& event, const Where& where) {
  std::vector<std::string_view> found;
  // The scan follows kActions, not the order in the file, so an event with "key" before "press" is
  // still reported as "press" and "key". The returned view refers to a string literal and outlives
  // found.
  for (std::string_view action : kActions) {
    if (event.contains(action)) found.push_back(action);
  }
  if (found.empty()) {
    Fail(where, "no action: expected one of \"press\", \"key\", \"touch\", \"drag\", \"call\", \"set\", \"store\"");
  }
  if (found.size() > 1) {
    Fail(where, fmt::format("several actions (\"{}\" and \"{}\"); an event has exactly one", found[0], found[1]));
  }
  return found.front();
}

ScriptPress ParsePress(const json& event, const Where& where) {
  CheckMembers(event, {"at", "press"}, where, "a \"press\" event");
  return {ReadName(event["press"], "press", where)};
}

ScriptKey ParseKey(const json& event, const Where& where) {
  CheckMembers(event, {"at", "key", "hold"}, where, "a \"key\" event");
  const json& name = event["key"];
  if (!name.is_string()) Fail(where, fmt::format("\"key\" must be a key name, not {}", Describe(name)));
  const auto key = KeyCodeFromName(name.get<std::string>());
  // None is refused like an unknown name, because Input::FeedKey ignores that key and the event
  // would do nothing.
  if (!key || *key == KeyCode::None) Fail(where, fmt::format("unknown key name {}", name.dump()));
  const double hold = event.contains("hold") ? ReadNonNegative(event["hold"], "hold", where) : 0.0;
  return {*key, hold};
}

TouchPhase ReadPhase(const json& value, const Where& where) {
  static constexpr std::array<std::pair<std::string_view, TouchPhase>, 5> kPhases{{
      {"began", TouchPhase::Began},
      {"moved", TouchPhase::Moved},
      {"stationary", TouchPhase::Stationary},
      {"ended", TouchPhase::Ended},
      {"canceled", TouchPhase::Canceled},
  }};
  // Matching is exact, so "Began" fails; a value that is not a string skips the loop and reaches
  // the same message.
  if (value.is_string()) {
    for (const auto& [name, phase] : kPhases) {
      if (name == value.get<std::string>()) return phase;
    }
  }
  Fail(where, fmt::format("bad touch phase {}: expected began, moved, stationary, ended or canceled", value.dump()));
}

ScriptTouchPoint ParseTouchPoint(const json& point, const Where& where) {
  if (!point.is_object()) Fail(where, fmt::format("each touch must be an object, not {}", Describe(point)));
  const std::string_view context = "a touch";
  CheckMembers(point, {"id", "x", "y", "phase"}, where, context);
  ScriptTouchPoint result;
  result.id = ReadFingerId(Require(point, "id", where, context), where);
  // Braced initialisers run left to right, so if both coordinates are bad the message is about x.
  result.position = {ReadUnit(Require(point, "x", where, context), "touch \"x\"", where),
                     ReadUnit(Require(point, "y", where, context), "touch \"y\"", where)};
  result.phase = ReadPhase(Require(point, "phase", where, context), where);
  return result;
}

ScriptTouches ParseTouches(const json& event, const Where& where) {
  CheckMembers(event, {"at", "touch"}, where, "a \"touch\" event");
  const json& points = event["touch"];
  if (!points.is_array() || points.empty()) {
    Fail(where, fmt::format("\"touch\" must be a non-empty array of touches, not {}", Describe(points)));
  }
  ScriptTouches result;
  for (const json& point : points) result.points.push_back(ParseTouchPoint(point, where));
  return result;
}

ScriptDrag ParseDrag(const json& event, const Where& where) {
  CheckMembers(event, {"at", "drag"}, where, "a \"drag\" event");
  const json& drag = event["drag"];
  if (!drag.is_object()) Fail(where, fmt::format("\"drag\" must be an object, not {}", Describe(drag)));
  const std::string_view context = "\"drag\"";
  CheckMembers(drag, {"id", "on", "from", "to", "for"}, where, context);
  ScriptDrag result;
  // "id" and "on" are optional and leave the defaults of ScriptDrag when absent; the other three
  // are required, though "for" may be 0.
  if (drag.contains("id")) result.id = ReadFingerId(drag["id"], where);
  if (drag.contains("on")) result.object = ReadName(drag["on"], "on", where);
  result.from = ReadPoint(Require(drag, "from", where, context), "from", where);
  result.to = ReadPoint(Require(drag, "to", where, context), "to", where);
  result.duration = ReadNonNegative(Require(drag, "for", where, context), "for", where);
  return result;
}

// OBJECT/Component.Method: the object may itself be a path with slashes.
bool IsCallTarget(std::string_view target) {
  // Splitting at the last slash first keeps slashes and dots in the object path out of the way.
  // "UI/Menu/Button.Click" splits at 7 and the member "Button.Click" has its dot at 6, so it
  // passes; "/Button.Click" has no object and "UI/Button." no method, so both fail.
  const auto slash = target.rfind('/');
  if (slash == std::string_view::npos || slash == 0) return false;
  const std::string_view member = target.substr(slash + 1);
  const auto dot = member.find('.');
  return dot != std::string_view::npos && dot > 0 && dot + 1 < member.size();
}

CallArg ReadCallArg(const json& value, const Where& where) {
  if (value.is_string()) return value.get<std::string>();
  // Booleans and fractions are not integers to nlohmann, so true and 2.5 reach the Fail at the
  // end, while 3000000000 is refused as too big for an int.
  if (value.is_number_integer()) {
    const auto number = value.get<long long>();
    if (number < INT_MIN || number > INT_MAX) Fail(where, fmt::format("\"arg\" {} does not fit an int", number));
    return static_cast<int>(number);
  }
  Fail(where, fmt::format("\"arg\" must be a string or an integer, not {}", Describe(value)));
}

ScriptCall ParseCall(const json& event, const Where& where) {
  CheckMembers(event, {"at", "call", "arg"}, where, "a \"call\" event");
  std::string target = ReadName(event["call"], "call", where);
  if (!IsCallTarget(target)) Fail(where, fmt::format("call target \"{}\" is not OBJECT/Component.Method", target));
  // A missing "arg" gives a default CallArg, but an explicit null counts as present and is refused
  // by ReadCallArg.
  CallArg arg = event.contains("arg") ? ReadCallArg(event["arg"], where) : CallArg{};
  return {std::move(target), std::move(arg)};
}

// "Class::StaticField", both parts non-empty.
bool IsStaticTarget(std::string_view target) {
  // "A::B" has its colons at 1, and 1 + 2 is below the length of 4, so it passes; "A::" gives 3
  // against 3 and fails for want of a field.
  const auto colons = target.find("::");
  return colons != std::string_view::npos && colons > 0 && colons + 2 < target.size();
}

ScriptSet ParseSet(const json& event, const Where& where) {
  CheckMembers(event, {"at", "set", "value"}, where, "a \"set\" event");
  std::string target = ReadName(event["set"], "set", where);
  if (!IsCallTarget(target) && !IsStaticTarget(target)) {
    Fail(where, fmt::format("set target \"{}\" is not OBJECT/Component.Field or Class::StaticField", target));
  }
  // The value is not restricted here: any JSON, null included, is accepted as long as the member
  // exists.
  return {std::move(target), Require(event, "value", where, "a \"set\" event")};
}

ScriptStore ParseStore(const json& event, const Where& where) {
  CheckMembers(event, {"at", "store"}, where, "a \"store\" event");
  const json& values = event["store"];
  if (!values.is_object() || values.empty()) {
    // Describe would call an empty object just "object", which reads as if the type were right, so
    // that case gets its own words.
    Fail(where, fmt::format("\"store\" must be a non-empty object of KEY: value, not {}",
                            values.is_object() ? "an empty one" : Describe(values)));
  }
  return {values};
}

ScriptAction ParseAction(const json& event, std::string_view action, const Where& where) {
  if (action == "press") return ParsePress(event, where);
  if (action == "key") return ParseKey(event, where);
  if (action == "touch") return ParseTouches(event, where);
  if (action == "drag") return ParseDrag(event, where);
  if (action == "set") return ParseSet(event, where);
  if (action == "store") return ParseStore(event, where);
  // FindAction returns only names from kActions, so what is left here is "call"; a new action
  // without a branch would be parsed as a call.
  return ParseCall(event, where);
}

ScriptEvent ParseEvent(const json& event, const Where& where) {
  if (!event.is_object()) Fail(where, fmt::format("an event must be an object, not {}", Describe(event)));
  const double at = ReadAt(event, where);
  const std::string_view action = FindAction(event, where);
  // The index is the position in the file; it is kept with the event because sorting may move it.
  return {at, where.index, ParseAction(event, action, where)};
}

}  // namespace

InputScript::InputScript(std::vector<ScriptEvent> events, std::string sourceName)
    : events_(std::move(events)), sourceName_(std::move(sourceName)) {}

InputScript InputScript::Load(const std::filesystem::path& path) {
  const std::string source = path.string();
  std::error_code error;
  // The error_code overloads do not throw, so a path that cannot be examined also ends in an
  // InputScriptError rather than a filesystem exception.
  if (!std::filesystem::exists(path, error)) {
    throw InputScriptError(fmt::format("{}: cannot read input script: no such file", source));
  }
  if (!std::filesystem::is_regular_file(path, error)) {
    throw InputScriptError(fmt::format("{}: cannot read input script: not a regular file", source));
  }
  // Binary mode prevents newline translation, so byte offsets in messages match the file. An empty
  // file gives empty text, which ParseDocument refuses.
  std::ifstream file(path, std::ios::binary);
  if (!file) throw InputScriptError(fmt::format("{}: cannot read input script: cannot open", source));
  std::ostringstream text;
  text << file.rdbuf();
  return Parse(text.str(), source);
}

InputScript InputScript::Parse(const std::string& text, const std::string& sourceName) {
  const json document = ParseDocument(text, sourceName);
  if (!document.is_array()) {
    throw InputScriptError(
        fmt::format("{}: an input script is a JSON array of events, not {}", sourceName, document.type_name()));
  }
  std::vector<ScriptEvent> events;
  events.reserve(document.size());
  for (std::size_t i = 0; i < document.size(); ++i) events.push_back(ParseEvent(document[i], {sourceName, i}));
  // Events with equal times must keep their file order, hence the stable sort: times 2, 1, 1 come
  // out as events 1, 2, 0.
  std::stable_sort(events.begin(), events.end(),
                   [](const ScriptEvent& a, const ScriptEvent& b) { return a.at < b.at; });
  return InputScript(std::move(events), sourceName);
}

}  // namespace eng
