/*
 * Builds a controller from a parsed JSON document and answers name lookups on the result. Reading
 * goes parameters, clips, layers, and within a layer states before transitions, because each step
 * turns names into indices of what was read before it. The helpers at the top check one member
 * each and throw with a "where" prefix that says which layer, state or transition is at fault;
 * FromJson puts the controller's name in front. While reading, an unknown name throws, whereas the
 * public Find methods return -1.
 */
#include "engine/anim/AnimatorController.h"

#include <algorithm>

#include "engine/anim/AnimatorError.h"

namespace eng {

namespace {

using nlohmann::json;
using ParameterType = AnimatorController::ParameterType;
using ConditionMode = AnimatorController::ConditionMode;

// The result refers into the given document, so it is valid only while that document lives. The
// check has to come first because operator[] on a const JSON object must not be given an absent
// key.
const json& Require(const std::string& where, const json& j, const char* key) {
  if (!j.is_object() || !j.contains(key)) throw AnimatorError(where + ": missing \"" + key + "\"");
  return j[key];
}

std::string RequireString(const std::string& where, const json& j, const char* key) {
  const json& v = Require(where, j, key);
  if (!v.is_string()) throw AnimatorError(where + ": \"" + key + "\" must be a string");
  return v.get<std::string>();
}

const json& RequireArray(const std::string& where, const json& j, const char* key) {
  const json& v = Require(where, j, key);
  if (!v.is_array()) throw AnimatorError(where + ": \"" + key + "\" must be an array");
  return v;
}

ParameterType ParseType(const std::string& where, const std::string& s) {
  if (s == "float") return ParameterType::Float;
  if (s == "int") return ParameterType::Int;
  if (s == "bool") return ParameterType::Bool;
  if (s == "trigger") return ParameterType::Trigger;
  throw AnimatorError(where + ": unknown parameter type \"" + s + "\" (float, int, bool, trigger)");
}

// The match is exact and case-sensitive, and an unlisted word throws rather than falling back to a
// default mode.
ConditionMode ParseMode(const std::string& where, const std::string& s) {
  static const std::pair<const char*, ConditionMode> kModes[] = {
      {"greater", ConditionMode::Greater},   {"less", ConditionMode::Less}, {"equals", ConditionMode::Equals},
      {"notEqual", ConditionMode::NotEqual}, {"if", ConditionMode::If},     {"ifNot", ConditionMode::IfNot}};
  for (const auto& [n, m] : kModes)
    if (s == n) return m;
  throw AnimatorError(where + ": unknown condition mode \"" + s + "\"");
}

// Flags accept only if and ifNot, floats only greater and less, ints all four comparisons.
// Equality is kept from floats because it is tested on rounded values, where 0.6 and 1.4 would
// both equal 1.
bool ModeFits(ConditionMode mode, ParameterType type) {
  const bool flag = type == ParameterType::Bool || type == ParameterType::Trigger;
  switch (mode) {
    case ConditionMode::If:
    case ConditionMode::IfNot: return flag;
    case ConditionMode::Greater:
    case ConditionMode::Less: return !flag;
    case ConditionMode::Equals:
    case ConditionMode::NotEqual: return type == ParameterType::Int;
  }
  return false;
}

// Each kind of parameter ends up as a float, flags as 0 or 1, and an absent default reads as 0.
float ReadDefault(const std::string& where, const json& j, ParameterType type) {
  if (!j.contains("default")) return 0.f;
  const json& d = j["default"];
  if (type == ParameterType::Bool || type == ParameterType::Trigger) {
    if (!d.is_boolean()) throw AnimatorError(where + ": default must be true or false");
    return d.get<bool>() ? 1.f : 0.f;
  }
  // This tests the JSON number's own kind, not its value, so an int default written as 2.0 is
  // refused just like 2.5.
  if (type == ParameterType::Int && !d.is_number_integer()) throw AnimatorError(where + ": default must be an integer");
  if (!d.is_number()) throw AnimatorError(where + ": default must be a number");
  return d.get<float>();
}

}  // namespace

// Fills a local controller and returns it only when all sections were accepted, so a caller never
// receives a half-read one.
AnimatorController AnimatorController::FromJson(const std::string& name, const json& j) {
  AnimatorController c;
  c.name_ = name;
  if (!j.is_object()) throw AnimatorError("animator controller \"" + name + "\": expected an object");
  try {
    // Clips and layers must follow in this order: blends and conditions look up parameters, and
    // states look up clips. Parameters and clips may be absent, layers may not.
    if (j.contains("parameters")) c.ReadParameters(j["parameters"]);
    if (j.contains("clips")) c.ReadClips(j["clips"]);
    for (const json& l : RequireArray("controller", j, "layers")) c.layers_.push_back(c.ReadLayer(l));
    if (c.layers_.empty()) throw AnimatorError("at least one layer is needed");
  } catch (const AnimatorError& e) {
    // Errors from the nested readers carry only their place inside the controller, so the name is
    // added once here. The object check above sits outside the try block because its message
    // already has the name.
    throw AnimatorError("animator controller \"" + name + "\": " + e.what());
  } catch (const json::exception& e) {
    // An optional member of the wrong type ("loop": "yes") is refused by the JSON reader itself.
    throw AnimatorError("animator controller \"" + name + "\": " + e.what());
  }
  return c;
}

void AnimatorController::ReadParameters(const json& j) {
  if (!j.is_array()) throw AnimatorError("\"parameters\" must be an array");
  for (const json& p : j) {
    Parameter param;
    param.name = RequireString("parameter", p, "name");
    const std::string where = "parameter \"" + param.name + "\"";
    // The search runs before the new parameter is appended, so it can only match an earlier one.
    // Unique names keep an index and a name interchangeable.
    if (FindParameter(param.name) >= 0) throw AnimatorError(where + " is declared twice");
    param.type = ParseType(where, RequireString(where, p, "type"));
    param.defaultValue = ReadDefault(where, p, param.type);
    parameters_.push_back(std::move(param));
  }
}

// The callback handed to each clip numbers bones through BoneIndex, so all clips share one bone
// list and their poses can be blended index by index.
void AnimatorController::ReadClips(const json& j) {
  if (!j.is_object()) throw AnimatorError("\"clips\" must map clip names to clips");
  for (const auto& [clipName, clip] : j.items())
    clips_.push_back(AnimationClip::FromJson(clipName, clip, [this](const std::string& b) { return BoneIndex(b); }));
}

// Gives a bone its index, adding it when new. If one clip brings in Hip and Knee as 0 and 1, a
// later clip that names Knee gets 1 again. The list only grows at the end, so indices already
// handed out stay right.
size_t AnimatorController::BoneIndex(const std::string& bone) {
  auto it = std::find(bones_.begin(), bones_.end(), bone);
  if (it != bones_.end()) return static_cast<size_t>(it - bones_.begin());
  bones_.push_back(bone);
  return bones_.size() - 1;
}

// Throws on a miss instead of returning -1, because a state's clip of -1 already means that it has
// no single clip.
int AnimatorController::ClipIndex(const std::string& where, const json& name) const {
  if (!name.is_string()) throw AnimatorError(where + ": a clip is named by a string");
  for (size_t i = 0; i < clips_.size(); ++i)
    if (clips_[i].name() == name.get<std::string>()) return static_cast<int>(i);
  throw AnimatorError(where + ": no clip \"" + name.get<std::string>() + "\"");
}

// Reads states first, since the default state and the transitions are stored as indices into them.
AnimatorController::Layer AnimatorController::ReadLayer(const json& j) const {
  Layer layer;
  layer.name = RequireString("layer", j, "name");
  const std::string where = "layer \"" + layer.name + "\"";
  layer.defaultWeight = j.value("weight", 1.f);
  for (const json& s : RequireArray(where, j, "states")) {
    // A state is compared with those already in this layer only, so two layers may use the same
    // state name.
    State st = ReadState(where, s);
    for (const State& other : layer.states)
      if (other.name == st.name) throw AnimatorError(where + ": state \"" + st.name + "\" is declared twice");
    layer.states.push_back(std::move(st));
  }
  if (layer.states.empty()) throw AnimatorError(where + ": a layer needs at least one state");
  // Without this member the default stays at index 0, the first state in the file. The check above
  // guarantees that this state exists.
  if (j.contains("defaultState")) {
    const std::string d = RequireString(where, j, "defaultState");
    auto it = std::find_if(layer.states.begin(), layer.states.end(), [&](const State& s) { return s.name == d; });
    if (it == layer.states.end()) throw AnimatorError(where + ": no default state \"" + d + "\"");
    layer.defaultState = static_cast<int>(it - layer.states.begin());
  }
  if (j.contains("transitions"))
    for (const json& t : RequireArray(where, j, "transitions"))
      layer.transitions.push_back(ReadTransition(where, layer, t));
  return layer;
}

// Length and loop come from the clip, or from a blend's first clip, unless the file sets them
// itself.
AnimatorController::State AnimatorController::ReadState(const std::string& layerWhere, const json& j) const {
  State s;
  s.name = RequireString(layerWhere + " state", j, "name");
  const std::string where = layerWhere + " state \"" + s.name + "\"";
  float length = 1.f;
  bool loop = false;
  // A clip wins when both clip and blend are present. With neither, the state only keeps time,
  // lasting 1 second without looping unless the file says otherwise.
  if (j.contains("clip")) {
    s.clip = ClipIndex(where, j["clip"]);
    length = clips_[static_cast<size_t>(s.clip)].length();
    loop = clips_[static_cast<size_t>(s.clip)].loop();
  } else if (j.contains("blend")) {
    s.blend = ReadBlend(where, j["blend"]);
    // ReadBlend refuses an empty list, so front() exists; it is the clip with the lowest
    // threshold.
    const AnimationClip& first = clips_[static_cast<size_t>(s.blend->entries.front().clip)];
    length = first.length();
    loop = first.loop();
  }
  // An explicit length stretches the clip instead of cutting it, because sampling goes by the
  // fraction of the state's length. A 2 second clip in a state of length 4 plays at half rate.
  s.length = j.value("length", length);
  s.loop = j.value("loop", loop);
  s.speed = j.value("speed", 1.f);
  // State times are divided by this length, so zero must not get through. Written as a negation,
  // the test would also refuse NaN.
  if (!(s.length > 0.f)) throw AnimatorError(where + ": length must be above 0");
  return s;
}

AnimatorController::Blend AnimatorController::ReadBlend(const std::string& where, const json& j) const {
  Blend b;
  const std::string param = RequireString(where + " blend", j, "parameter");
  b.parameter = FindParameter(param);
  // The sign test must come first, because -1 cast to size_t would index far outside the list.
  if (b.parameter < 0 || parameters_[static_cast<size_t>(b.parameter)].type != ParameterType::Float)
    throw AnimatorError(where + ": blend parameter \"" + param + "\" must be a float parameter");
  for (const json& e : RequireArray(where + " blend", j, "clips")) {
    if (!e.is_array() || e.size() != 2 || !e[0].is_number())
      throw AnimatorError(where + ": blend entries are [threshold, \"Clip\"]");
    const float threshold = e[0].get<float>();
    // Thresholds must strictly increase: sampling searches them in order and divides by the gap
    // between neighbours, so two equal ones would give a division by zero.
    if (!b.entries.empty() && threshold <= b.entries.back().threshold)
      throw AnimatorError(where + ": blend thresholds must increase");
    b.entries.push_back({threshold, ClipIndex(where, e[1])});
  }
  if (b.entries.empty()) throw AnimatorError(where + ": a blend needs at least one clip");
  b.forwardSpeed = j.value("forwardSpeed", 0.f);
  b.turnSpeed = j.value("turnSpeed", 0.f);
  // When absent, the index stays -1, which reads as a value of 0 at run time, so the blend does
  // not turn.
  if (j.contains("turnParameter")) {
    const std::string turn = RequireString(where, j, "turnParameter");
    b.turnParameter = FindParameter(turn);
    if (b.turnParameter < 0 || parameters_[static_cast<size_t>(b.turnParameter)].type != ParameterType::Float)
      throw AnimatorError(where + ": turn parameter \"" + turn + "\" must be a float parameter");
  }
  return b;
}

// Takes the layer as an argument because it is still being built and is not yet in layers_.
AnimatorController::Transition AnimatorController::ReadTransition(const std::string& layerWhere, const Layer& layer,
                                                                  const json& j) const {
  Transition t;
  auto stateIndex = [&](const std::string& n) {
    for (size_t i = 0; i < layer.states.size(); ++i)
      if (layer.states[i].name == n) return static_cast<int>(i);
    throw AnimatorError(layerWhere + ": transition names no state \"" + n + "\"");
  };
  const std::string from = RequireString(layerWhere + " transition", j, "from");
  const std::string to = RequireString(layerWhere + " transition", j, "to");
  const std::string where = layerWhere + " transition " + from + " -> " + to;
  // AnyState is special only as a source, where it becomes -1. As a target it is looked up like
  // any other state name.
  t.from = from == "AnyState" ? -1 : stateIndex(from);
  t.to = stateIndex(to);
  t.hasExitTime = j.value("hasExitTime", false);
  t.exitTime = j.value("exitTime", 1.f);
  t.duration = j.value("duration", 0.f);
  t.canTransitionToSelf = j.value("canTransitionToSelf", false);
  if (j.contains("conditions"))
    for (const json& c : RequireArray(where, j, "conditions")) t.conditions.push_back(ReadCondition(where, c));
  // An empty condition list counts as fulfilled, so without an exit time such a transition would
  // be ready to fire on every step.
  if (t.conditions.empty() && !t.hasExitTime)
    throw AnimatorError(where + ": a transition needs conditions or an exit time");
  return t;
}

AnimatorController::Condition AnimatorController::ReadCondition(const std::string& where, const json& j) const {
  Condition c;
  const std::string param = RequireString(where + " condition", j, "parameter");
  c.parameter = FindParameter(param);
  if (c.parameter < 0) throw AnimatorError(where + ": no parameter \"" + param + "\"");
  c.mode = ParseMode(where, RequireString(where, j, "mode"));
  // The parameter index was checked just above, so it is valid here. A mismatch is refused now
  // because the run-time test sees only a float and cannot tell the kinds apart.
  if (!ModeFits(c.mode, parameters_[static_cast<size_t>(c.parameter)].type))
    throw AnimatorError(where + ": condition mode does not fit the kind of parameter \"" + param + "\"");
  // Only the comparing modes use the threshold; if and ifNot test the value against 0.
  c.threshold = j.value("threshold", 0.f);
  return c;
}

// Returns the position in declaration order, which is also the slot of the parameter in a values
// list used with this controller.
int AnimatorController::FindParameter(std::string_view n) const {
  for (size_t i = 0; i < parameters_.size(); ++i)
    if (parameters_[i].name == n) return static_cast<int>(i);
  return -1;
}

// A layer out of range, -1 included, gives -1 just like an unknown state, so callers need no check
// of their own.
int AnimatorController::FindState(int layer, std::string_view n) const {
  if (layer < 0 || layer >= static_cast<int>(layers_.size())) return -1;
  const auto& states = layers_[static_cast<size_t>(layer)].states;
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].name == n) return static_cast<int>(i);
  return -1;
}

// Searches from layer 0 upwards, so a state name used in several layers resolves to the lowest
// one.
int AnimatorController::FindLayerOfState(std::string_view n) const {
  for (size_t l = 0; l < layers_.size(); ++l)
    if (FindState(static_cast<int>(l), n) >= 0) return static_cast<int>(l);
  return -1;
}

int AnimatorController::FindLayer(std::string_view n) const {
  for (size_t l = 0; l < layers_.size(); ++l)
    if (layers_[l].name == n) return static_cast<int>(l);
  return -1;
}

}  // namespace eng
