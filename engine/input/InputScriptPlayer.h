#pragma once

#include <cstddef>
#include <glm/vec2.hpp>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/input/InputScript.h"
#include "engine/input/ScreenRect.h"

namespace eng {

class Input;

// What the player needs from the running game: where objects are on screen
// and a way to invoke a component method.
class InputScriptHost {
 public:
  virtual ~InputScriptHost() = default;
  // Pixels; nothing when the object is missing, inactive or not pressable.
  virtual std::optional<glm::vec2> ScreenPointOf(const std::string& objectName) = 0;
  // Pixels, bottom-left corner plus size; nothing when the object is missing.
  virtual std::optional<ScreenRect> ScreenRectOf(const std::string& objectName) = 0;
  virtual void Call(const std::string& target, const CallArg& arg) = 0;
  // Writes a field ("OBJECT/Component.Field" or "Class::StaticField") or store keys; the host
  // warns about what does not fit.
  virtual void Set(const std::string& target, const nlohmann::json& value) = 0;
  virtual void Store(const nlohmann::json& values) = 0;
};

// Plays an InputScript into an Input. Call Update once per frame BEFORE
// Input::BeginFrame, so what it feeds shows in that same frame.
class InputScriptPlayer {
 public:
  InputScriptPlayer(InputScript script, InputScriptHost& host);

  void Update(double unscaledNow, Input& input);
  // Every event has run and no key, tap or drag is still in progress.
  bool Finished() const;

 private:
  struct PendingTap {
    int fingerId;
    glm::vec2 position;
  };
  struct PendingKey {
    KeyCode key;
    double releaseAt;
  };
  struct ActiveDrag {
    int fingerId;
    glm::vec2 from;
    glm::vec2 to;
    double start;
    double duration;
    bool reachedEnd;
  };

  void ReleaseTaps(Input& input);
  void ReleaseKeys(double now, Input& input);
  void AdvanceDrags(double now, Input& input);
  bool AdvanceDrag(ActiveDrag& drag, double now, Input& input);
  void StartDueEvents(double now, Input& input);
  void Run(const ScriptEvent& event, const ScriptPress& press, Input& input);
  void Run(const ScriptEvent& event, const ScriptKey& key, Input& input);
  void Run(const ScriptEvent& event, const ScriptTouches& touches, Input& input);
  void Run(const ScriptEvent& event, const ScriptDrag& drag, Input& input);
  void Run(const ScriptEvent& event, const ScriptCall& call, Input& input);
  void Run(const ScriptEvent& event, const ScriptSet& set, Input& input);
  void Run(const ScriptEvent& event, const ScriptStore& store, Input& input);
  std::optional<std::pair<glm::vec2, glm::vec2>> DragEnds(const ScriptEvent& event, const ScriptDrag& drag,
                                                          const Input& input);
  void Warn(const ScriptEvent& event, const std::string& problem) const;
  int LowestFreeFinger() const;
  bool FingerBusy(int fingerId) const;
  void HoldFinger(int fingerId);
  void ReleaseFinger(int fingerId);

  InputScript script_;
  InputScriptHost& host_;
  std::size_t next_ = 0;
  std::vector<PendingTap> taps_;
  std::vector<PendingKey> keys_;
  std::vector<ActiveDrag> drags_;
  std::set<int> heldFingers_;
  // Lifted this frame: still shown as Ended, so not reused until the next one.
  std::set<int> liftedFingers_;
};

}  // namespace eng
