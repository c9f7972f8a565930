#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/anim/BonePose.h"

namespace eng {

// Keyframed bone offsets (Euler degrees, optional positions) sampled with interpolation, plus the root
// motion the clip carries: a local velocity per second and a turn in degrees per second.
class AnimationClip {
 public:
  using BoneIndex = std::function<size_t(const std::string&)>;

  // Throws AnimatorError on a malformed clip. `boneIndex` maps a bone name into the controller's table.
  static AnimationClip FromJson(const std::string& name, const nlohmann::json& j, const BoneIndex& boneIndex);

  const std::string& name() const { return name_; }
  float length() const { return length_; }
  bool loop() const { return loop_; }
  glm::vec3 velocity() const { return velocity_; }
  float turnSpeed() const { return turnSpeed_; }

  // Writes this clip's bones into `out` at `seconds` (wrapped when looping, held at the end otherwise).
  void Sample(float seconds, BonePose& out) const;

 private:
  template <class V>
  struct Key {
    float time;
    V value;
  };
  struct Track {
    size_t bone = 0;
    std::vector<Key<glm::quat>> rotations;
    std::vector<Key<glm::vec3>> positions;
  };

  float LocalTime(float seconds) const;
  static Track ReadTrack(const std::string& where, const nlohmann::json& j);

  std::string name_;
  float length_ = 1.f;
  bool loop_ = false;
  glm::vec3 velocity_{0.f};
  float turnSpeed_ = 0.f;
  std::vector<Track> tracks_;
};

}  // namespace eng
