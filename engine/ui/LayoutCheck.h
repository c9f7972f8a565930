#pragma once

#include <string>
#include <vector>

namespace eng {

class Engine;
class FontLibrary;

// Checks a laid-out screen the way a player would see it, at the engine's current screen size:
//  - "text outside its box": a label that does not fit its rectangle even at its smallest size,
//    or whose ink leaves the screen;
//  - "buttons overlap": two reachable buttons share pixels and neither holds the other;
//    "buttons run together": they touch, so they read as one button;
//  - "button without a label": a button with neither text nor an icon on it;
//  - "button off screen", "picture off screen" (and "text outside its box" for a label's ink): partly
//    outside the screen, or wholly outside but nearer to it than its own size; wholly outside by at
//    least its own width (past a side) or height (past the top or bottom) is parked, hidden on
//    purpose. A picture running from edge to edge one way (a backdrop, a bar, a story page),
//    one drawn on such a picture, or a faint one (a light beam) may bleed off the screen;
//  - "button covered": something other than a full-screen dialog blocker takes the taps at its centre;
//  - "button over text": a button lies over a label that is not its own;
//  - "straddles a panel": a pickable element, or a label, is partly on and partly off a panel drawn
//    below it (stars off their panel, a button over a picture's frame);
//  - "text over a figure": a label over an animated 3D figure on screen (a hero's feet).
// Buttons behind a full-screen blocker (an open dialog) are not reachable and are left out.
class LayoutCheck {
 public:
  struct Fault {
    std::string rule;
    std::string what;
  };
  static std::vector<Fault> Run(Engine& engine, FontLibrary& fonts);
  static std::string Describe(const std::vector<Fault>& faults);
};

}  // namespace eng
