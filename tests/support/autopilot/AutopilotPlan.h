#pragma once

// The autopilot's choice of what to do next, from what it sees: close what holds the level up, take
// the key, enter the goal, fight the enemies near, throw props at the targets, carry vehicles into a
// road block, wreck the marked cars, pick up a health box, or walk on down the street.

#include <map>
#include <set>
#include <optional>
#include <string>

#include "support/autopilot/AutopilotIntent.h"
#include "support/autopilot/AutopilotSenses.h"

namespace eng {
class GameObject;
}

enum class AutopilotConduct {
  Play,        // play to win
  StandStill,  // never move nor attack: wait for the level to fail
  Submit,      // walk up to the nearest enemy and take its blows without hitting back
};

struct AutopilotOptions {
  AutopilotConduct conduct = AutopilotConduct::Play;
  bool dismissSaveMe = true;
  std::string walkInto;  // an object's name: the hero walks into it before anything else
};

class AutopilotPlan {
 public:
  explicit AutopilotPlan(AutopilotOptions options) : options_(options) {}
  AutopilotIntent Decide(const AutopilotView& view, double now);
  void Reset();
  // The walk down the street got nowhere (its end): look the other way.
  void TurnBack();

 private:
  bool Dismiss(const AutopilotView& view, AutopilotIntent& out);
  bool TapOnce(const AutopilotView& view, const std::string& button, AutopilotIntent& out);
  void Play(const AutopilotView& view, double now, AutopilotIntent& out);
  void Carry(const AutopilotView& view, AutopilotIntent& out);
  bool FetchProp(const AutopilotView& view, double now, AutopilotIntent& out);
  void Wreck(const AutopilotView& view, const SeenThing& car, double now, AutopilotIntent& out);
  void Fight(const AutopilotView& view, const SeenThing& enemy, double now, AutopilotIntent& out);
  void Strike(const AutopilotView& view, glm::vec3 at, double now, AutopilotIntent& out);
  void Explore(const AutopilotView& view, AutopilotIntent& out);
  static const SeenThing* Nearest(const std::vector<SeenThing>& things, glm::vec3 from);

  AutopilotOptions options_;
  double nextTapAt_ = 0.0;
  double nextBlowAt_ = 0.0;
  int blows_ = 0;
  std::map<std::string, int> tapsWhileFrozen_;  // a button that stays after two taps is not the way on
  std::optional<glm::vec3> streetAhead_;        // the way the hero faced at the start
  float exploreSign_ = 1.f;
  // The enemy being hit, and whether the blows land: none for a while and the hero steps back.
  const eng::GameObject* engaged_ = nullptr;
  float engagedHealth_ = 0.f;
  int blowsUnlanded_ = 0;  // blows sent since the engaged enemy last lost health
  double backOffUntil_ = -1.0;
  int backOffs_ = 0;
  std::set<const eng::GameObject*> unhittable_;  // stood through every try: no blow ever counts on them
  glm::vec3 exploredTo_{0.f};
  double throwingUntil_ = -1.0;
  // The prop being fetched and since when; one the hero never gets to lift is out of reach.
  const eng::GameObject* fetching_ = nullptr;
  double fetchingSince_ = 0.0;
  double fetchedAt_ = -1.0;
  float fetchingClosest_ = 0.f;
  std::set<const eng::GameObject*> outOfReach_;
};
