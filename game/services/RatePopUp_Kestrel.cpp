/*
 * Turns star taps into a choice between two buttons, then closes the pop-up. A tap passes through
 * OnClickRate, which raises selectedStars, switches the buttons and redraws the highlights; both
 * buttons end in Finish, which writes the local record.
 */
#include "services/RatePopUp_Kestrel.h"

#include <spdlog/spdlog.h>

#include <charconv>

#include "engine/core/GameObject.h"
#include "services/GameDataHandler.h"
#include "services/PluginManager.h"
#include "services/RatePopHandler.h"

eng::Ref<RatePopUp_Kestrel> RatePopUp_Kestrel::Instance;

void RatePopUp_Kestrel::Awake() { Instance = eng::Ref<RatePopUp_Kestrel>(this); }

void RatePopUp_Kestrel::OnEnable() { Highlight(0); }

void RatePopUp_Kestrel::Highlight(int count) {
  for (std::size_t i = 0; i < Stars.size(); ++i) {
    // An empty slot or a star without children is skipped, so the remaining stars still light up.
    if (!Stars[i] || Stars[i]->transform().children().empty()) continue;
    Stars[i]->transform().children().front()->gameObject().SetActive(static_cast<int>(i) < count);
  }
}

void RatePopUp_Kestrel::OnClickRate(std::string star) {
  int n = 0;
  // The whole name must be a number: "3" is accepted, "3a" and "-1" are refused.
  const auto [end, ec] = std::from_chars(star.data(), star.data() + star.size(), n);
  if (ec != std::errc() || end != star.data() + star.size() || n < 0)
    return spdlog::warn("star pop-up: \"{}\" is no star index", star);
  // Index 2 gives three stars and the thank-you button; index 3 then gives four and the rate
  // button. Tapping index 2 again changes nothing.
  if (selectedStars >= n + 1) return;
  selectedStars = n + 1;
  const bool rate = selectedStars >= 4;
  if (RateButton) RateButton->SetActive(rate);
  if (ThankYouButton) ThankYouButton->SetActive(!rate);
  Highlight(selectedStars);
}

void RatePopUp_Kestrel::OnClickRateButton() {
  // Finishing first means the game is already marked rated when RateUS runs.
  Finish();
  if (PluginManager* hub = PluginManager::Instance.get()) hub->RateUS();
}

void RatePopUp_Kestrel::OnClickThankYou() { Finish(); }

void RatePopUp_Kestrel::Finish() {
  gameObject().SetActive(false);
  if (GameDataHandler* data = GameDataHandler::Instance.get(); data && data->GameData) data->GameData->isRated = true;
  if (PluginManager* hub = PluginManager::Instance.get()) hub->SetReachedPage("Star_Rating");
}

void RatePopUp_Kestrel::Describe(eng::ClassBuilder<RatePopUp_Kestrel>& c) {
  using T = RatePopUp_Kestrel;
  c.Field("selectedStars", &T::selectedStars)
      .Field("Stars", &T::Stars)
      .Field("RateButton", &T::RateButton)
      .Field("ThankYouButton", &T::ThankYouButton)
      .Method("OnClickRate", &T::OnClickRate)
      .Method("OnClickRateButton", &T::OnClickRateButton)
      .Method("OnClickThankYou", &T::OnClickThankYou);
}
