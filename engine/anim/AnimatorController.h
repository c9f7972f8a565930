#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"

namespace eng {

// An animator controller asset: parameters, layers of states with their clips, transitions with
// conditions, and the clips themselves. Immutable once read; many animators share one.
class AnimatorController {
 public:
  enum class ParameterType { Float, Int, Bool, Trigger };
  enum class ConditionMode { Greater, Less, Equals, NotEqual, If, IfNot };

  struct Parameter {
    std::string name;
    ParameterType type = ParameterType::Float;
    float defaultValue = 0.f;  // ints, bools and triggers keep theirs here as well (0 or 1 for flags)
  };
  struct Condition {
    int parameter = -1;
    ConditionMode mode = ConditionMode::If;
    float threshold = 0.f;
  };
  struct Transition {
    int from = -1;  // -1: any state
    int to = -1;
    std::vector<Condition> conditions;
    bool hasExitTime = false;
    float exitTime = 1.f;
    float duration = 0.f;  // seconds
    bool canTransitionToSelf = false;
  };
  // A 1D blend of clips over a float parameter; on the ground it also moves and turns by parameters.
  struct Blend {
    struct Entry {
      float threshold = 0.f;
      int clip = -1;
    };
    int parameter = -1;
    std::vector<Entry> entries;  // increasing thresholds
    float forwardSpeed = 0.f;    // units per second at parameter 1
    int turnParameter = -1;
    float turnSpeed = 0.f;  // degrees per second at turn parameter 1
  };
  struct State {
    std::string name;
    int clip = -1;  // -1: no bones (timing only) or a blend
    std::optional<Blend> blend;
    float length = 1.f;
    bool loop = false;
    float speed = 1.f;
  };
  struct Layer {
    std::string name;
    float defaultWeight = 1.f;
    int defaultState = 0;
    std::vector<State> states;
    std::vector<Transition> transitions;
  };

  // Throws AnimatorError naming the controller and the problem.
  static AnimatorController FromJson(const std::string& name, const nlohmann::json& j);

  const std::string& name() const { return name_; }
  const std::vector<Parameter>& parameters() const { return parameters_; }
  const std::vector<Layer>& layers() const { return layers_; }
  const std::vector<AnimationClip>& clips() const { return clips_; }
  const std::vector<std::string>& bones() const { return bones_; }

  int FindParameter(std::string_view name) const;
  int FindState(int layer, std::string_view name) const;
  // The first layer that has a state of that name, or -1.
  int FindLayerOfState(std::string_view name) const;
  int FindLayer(std::string_view name) const;

 private:
  void ReadParameters(const nlohmann::json& j);
  void ReadClips(const nlohmann::json& j);
  Layer ReadLayer(const nlohmann::json& j) const;
  State ReadState(const std::string& where, const nlohmann::json& j) const;
  Blend ReadBlend(const std::string& where, const nlohmann::json& j) const;
  Transition ReadTransition(const std::string& where, const Layer& layer, const nlohmann::json& j) const;
  Condition ReadCondition(const std::string& where, const nlohmann::json& j) const;
  int ClipIndex(const std::string& where, const nlohmann::json& name) const;
  size_t BoneIndex(const std::string& bone);

  std::string name_;
  std::vector<Parameter> parameters_;
  std::vector<Layer> layers_;
  std::vector<AnimationClip> clips_;
  std::vector<std::string> bones_;
};

}  // namespace eng
