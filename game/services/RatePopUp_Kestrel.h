#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflect/ClassBuilder.h"

// The in-game star rating. Each star button is named after its zero-based index and carries its
// highlight as its first child. The rating only goes up; four or five stars offer the store's
// rating (RateButton), fewer a thank-you (ThankYouButton). Either closes the pop-up, marks the
// game rated in the local record and reports the page "Star_Rating".
class RatePopUp_Kestrel : public eng::Behaviour {
 public:
  static eng::Ref<RatePopUp_Kestrel> Instance;

  int selectedStars = 0;
  std::vector<eng::Ref<eng::GameObject>> Stars;
  eng::Ref<eng::GameObject> RateButton;
  eng::Ref<eng::GameObject> ThankYouButton;

  void Awake() override;
  void OnEnable() override;

  // A star's button; `star` is its object name.
  void OnClickRate(std::string star);
  void OnClickRateButton();
  void OnClickThankYou();

  static void Describe(eng::ClassBuilder<RatePopUp_Kestrel>& c);

 private:
  void Highlight(int count);
  void Finish();
};
