/*
 * Turns a JSON clip into keyed rotation and position tracks, and samples them at a given time into
 * a pose. Loading checks the shape of the data and throws with the clip, bone and channel in the
 * message, so sampling can rely on non-empty, time-ordered keys. Sampling first maps the time into
 * the clip, then finds the two keys around it for each track and blends them. Bones without keys
 * are left as the caller passed them.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimatorError.h"
#include "engine/math/Euler.h"

namespace eng {

namespace {

using nlohmann::json;

glm::vec3 ReadVec3(const std::string& where, const json& j) {
  if (!j.is_array() || j.size() != 3 || !j[0].is_number() || !j[1].is_number() || !j[2].is_number())
    throw AnimatorError(where + ": expected [x, y, z], got " + j.dump());
  return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>()};
}

// Keys are [time, [x, y, z]] pairs in increasing time.
template <class V, class Convert>
std::vector<V> ReadKeys(const std::string& where, const json& j, Convert convert) {
  if (!j.is_array() || j.empty()) throw AnimatorError(where + ": expected a non-empty array of [time, [x, y, z]] keys");
  std::vector<V> keys;
  for (const json& k : j) {
    if (!k.is_array() || k.size() != 2 || !k[0].is_number()) throw AnimatorError(where + ": bad key " + k.dump());
    const float t = k[0].get<float>();
    // Equal times are accepted and make a jump: with two keys at 0.5, sampling at 0.5 gives the
    // second. A decrease would break the binary search in SegmentAfter.
    if (!keys.empty() && t < keys.back().time) throw AnimatorError(where + ": key times must not decrease");
    keys.push_back({t, convert(ReadVec3(where, k[1]))});
  }
  return keys;
}

template <class V>
size_t SegmentAfter(const std::vector<V>& keys, float t) {
  // Finds the first key strictly later than t, so 0 means before the first key and size means at
  // or after the last. With keys at 0, 0.5 and 1, t = 0.5 gives 2.
  auto it = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const V& k) { return v < k.time; });
  return static_cast<size_t>(it - keys.begin());
}

template <class V, class Lerp>
auto SampleKeys(const std::vector<V>& keys, float t, Lerp lerp) {
  const size_t i = SegmentAfter(keys, t);
  if (i == 0) return keys.front().value;
  if (i == keys.size()) return keys.back().value;
  const V& a = keys[i - 1];
  const V& b = keys[i];
  const float span = b.time - a.time;
  // Keys at 0.5 and 1.5 with t = 0.75 give a fraction of 0.25.
  return lerp(a.value, b.value, span > 0.f ? (t - a.time) / span : 1.f);
}

}  // namespace

AnimationClip AnimationClip::FromJson(const std::string& name, const json& j, const BoneIndex& boneIndex) {
  const std::string where = "clip \"" + name + "\"";
  if (!j.is_object()) throw AnimatorError(where + ": expected an object");
  AnimationClip c;
  c.name_ = name;
  c.length_ = j.value("length", 1.f);
  // Written as a negated test so NaN is refused too; LocalTime divides by this length through
  // fmod.
  if (!(c.length_ > 0.f)) throw AnimatorError(where + ": length must be above 0");
  c.loop_ = j.value("loop", false);
  if (j.contains("velocity")) c.velocity_ = ReadVec3(where + " velocity", j["velocity"]);
  c.turnSpeed_ = j.value("turnSpeed", 0.f);
  if (j.contains("bones")) {
    if (!j["bones"].is_object()) throw AnimatorError(where + ": \"bones\" must map bone names to tracks");
    for (const auto& [bone, track] : j["bones"].items()) {
      Track t = ReadTrack(where + " bone \"" + bone + "\"", track);
      t.bone = boneIndex(bone);
      c.tracks_.push_back(std::move(t));
    }
  }
  return c;
}

AnimationClip::Track AnimationClip::ReadTrack(const std::string& where, const json& j) {
  if (!j.is_object()) throw AnimatorError(where + ": expected {\"rotation\": [...], \"position\": [...]}");
  Track t;
  if (j.contains("rotation"))
    t.rotations =
        ReadKeys<Key<glm::quat>>(where + " rotation", j["rotation"], [](glm::vec3 e) { return Euler::ToQuat(e); });
  if (j.contains("position"))
    t.positions = ReadKeys<Key<glm::vec3>>(where + " position", j["position"], [](glm::vec3 p) { return p; });
  return t;
}

float AnimationClip::LocalTime(float seconds) const {
  if (loop_) {
    // fmod keeps the sign of its input, so with length 1 a time of -0.25 becomes 0.75. A time
    // equal to the length wraps to 0.
    const float t = std::fmod(seconds, length_);
    return t < 0.f ? t + length_ : t;
  }
  return std::clamp(seconds, 0.f, length_);
}

void AnimationClip::Sample(float seconds, BonePose& out) const {
  const float t = LocalTime(seconds);
  for (const Track& track : tracks_) {
    // A bone index past the end of the pose is skipped, so a smaller pose simply receives fewer
    // bones.
    if (track.bone >= out.size()) continue;
    BonePose::Bone& b = out[track.bone];
    if (!track.rotations.empty()) {
      b.rotation = SampleKeys(track.rotations, t, [](const glm::quat& a, const glm::quat& q, float f) {
        return glm::normalize(glm::slerp(a, q, f));
      });
      // Weight 1 marks this channel as driven by the clip. Channels without keys keep their old
      // weight, so stale data stays unless the caller clears the pose first.
      b.rotationWeight = 1.f;
    }
    if (!track.positions.empty()) {
      b.position = SampleKeys(track.positions, t, [](glm::vec3 a, glm::vec3 p, float f) { return glm::mix(a, p, f); });
      b.positionWeight = 1.f;
    }
  }
}

}  // namespace eng
