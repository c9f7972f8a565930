/*
 * Plays the story as a chain of timed pages. Each page has a step method, called by name once a
 * second, that raises the page's counter and, from page 2 on, swaps its pictures in. `Update`
 * watches the counters and, when one passes its hold count, stops that page and schedules the next
 * behind a fade. The last page has no successor and brings up the continue button instead. "Skip"
 * leaves for the menu from any page.
 */
#include "levels/StoryManager.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "screens/ScreenObjects.h"
#include "screens/ScreenServices.h"

namespace {
// Page 3 gives "Image3Function". These strings have to match the names in `Describe`, so a renamed
// step method must be changed in both places.
std::string StepOf(int page) { return "Image" + std::to_string(page) + "Function"; }
}  // namespace

// Pages count from 1, the array from 0. The pointers lead to members, so the returned reference
// stays good after the local array is gone. A page below 1 or past the array makes `at` throw.
int& StoryManager::CountOf(int page) {
  const std::array<int*, kPages> counts = {&TempCount1, &TempCount2, &TempCount3, &TempCount4,
                                           &TempCount5, &TempCount6, &TempCount7, &TempCount8};
  return *counts.at(static_cast<size_t>(page - 1));
}

bool& StoryManager::FlagOf(int page) {
  const std::array<bool*, kPages> flags = {&TempBool1, &TempBool2, &TempBool3, &TempBool4,
                                           &TempBool5, &TempBool6, &TempBool7, &TempBool8};
  return *flags.at(static_cast<size_t>(page - 1));
}

void StoryManager::Start() {
  TempCount1 = 0;
  // Every page's hand-over is armed before the first tick can be counted.
  for (int page = 1; page <= kPages; ++page) FlagOf(page) = true;
  SetFade(1);
  // The first tick comes almost at once, then one a second, so a page's counter is roughly its
  // seconds on screen plus one.
  InvokeRepeating(StepOf(1), 0.01f, 1.f);
}

void StoryManager::SetFade(int value) {
  eng::Animator* animator = BlackImage ? BlackImage->GetComponent<eng::Animator>() : nullptr;
  if (animator) animator->SetInteger("BlackImgFadeValue", value);
}

void StoryManager::MakeFadeIn() { SetFade(2); }
void StoryManager::MakeFadeOut() { SetFade(1); }

void StoryManager::Update() {
  // The comparison is strict: a hold count of 3 lets go on the fourth tick, about three seconds
  // after the first. The flag is needed because the counter stays above its limit for good.
  for (int page = 1; page < kPages; ++page)
    if (CountOf(page) > kHoldCounts[static_cast<size_t>(page - 1)] && FlagOf(page)) HandOver(page);
  // Has no flag, so it repeats each frame; switching on a button that is already on changes
  // nothing.
  if (TempCount8 > kHoldCounts[kPages - 1]) ScreenObjects::SetActive(ContinueBtn, true);
}

void StoryManager::HandOver(int page) {
  FlagOf(page) = false;
  // Stops the old page's ticks before the next page starts; otherwise both would keep running and
  // each would switch the other's pictures off.
  CancelInvoke(StepOf(page));
  MakeFadeIn();
  Invoke("MakeFadeOut", 1.1f);
  // The new page's first tick comes 0.1 s after the fade-out is asked for, and 1.2 s after the
  // fade-in. Until then the old page's objects stay active.
  InvokeRepeating(StepOf(page + 1), 1.2f, 1.f);
}

void StoryManager::Show(std::initializer_list<const Object*> on, std::initializer_list<const Object*> off) {
  for (const Object* o : on) ScreenObjects::SetActive(*o, true);
  for (const Object* o : off) ScreenObjects::SetActive(*o, false);
}

// Page 1 only counts; its picture is switched off by page 2's step.
void StoryManager::Image1Function() { ++TempCount1; }
// From here on each step repeats its whole swap every second. That is harmless, since it sets
// fixed states rather than toggling them.
void StoryManager::Image2Function() {
  ++TempCount2;
  Show({&BorderImage, &Image2, &TextForImage2}, {&Image1});
}
void StoryManager::Image3Function() {
  ++TempCount3;
  Show({&Image3, &TextForImage3}, {&Image2, &TextForImage2});
}
void StoryManager::Image4Function() {
  ++TempCount4;
  Show({&Image4, &TextForImage4}, {&Image3, &TextForImage3});
}
void StoryManager::Image5Function() {
  ++TempCount5;
  Show({&Image5, &TextForImage5}, {&Image4, &TextForImage4});
}
void StoryManager::Image6Function() {
  ++TempCount6;
  Show({&Image6, &TextForImage6}, {&Image5, &TextForImage5});
}
// This page goes without the border, so the next step has to switch it on again.
void StoryManager::Image7Function() {
  ++TempCount7;
  Show({&Image7}, {&Image6, &TextForImage6, &BorderImage});
}
void StoryManager::Image8Function() {
  ++TempCount8;
  Show({&BorderImage, &Image8, &TextForImage8}, {&Image7, &TextForImage6});
}

void StoryManager::ButtonActions(std::string ClickedButton) {
  if (ClickedButton == "Skip") NextPage();
}

void StoryManager::NextPage() { ScreenServices::GoViaLoading(*this, "Menu"); }

void StoryManager::Describe(eng::ClassBuilder<StoryManager>& c) {
  using T = StoryManager;
  c.Field("BlackImage", &T::BlackImage)
      .Field("Image1", &T::Image1)
      .Field("Image2", &T::Image2)
      .Field("Image3", &T::Image3)
      .Field("Image4", &T::Image4)
      .Field("Image5", &T::Image5)
      .Field("Image6", &T::Image6)
      .Field("Image7", &T::Image7)
      .Field("Image8", &T::Image8)
      .Field("BorderImage", &T::BorderImage)
      .Field("ContinueBtn", &T::ContinueBtn)
      .Field("TempCount1", &T::TempCount1)
      .Field("TempCount2", &T::TempCount2)
      .Field("TempCount3", &T::TempCount3)
      .Field("TempCount4", &T::TempCount4)
      .Field("TempCount5", &T::TempCount5)
      .Field("TempCount6", &T::TempCount6)
      .Field("TempCount7", &T::TempCount7)
      .Field("TempCount8", &T::TempCount8)
      .Field("TempBool1", &T::TempBool1)
      .Field("TempBool2", &T::TempBool2)
      .Field("TempBool3", &T::TempBool3)
      .Field("TempBool4", &T::TempBool4)
      .Field("TempBool5", &T::TempBool5)
      .Field("TempBool6", &T::TempBool6)
      .Field("TempBool7", &T::TempBool7)
      .Field("TempBool8", &T::TempBool8)
      .Field("TextForImage2", &T::TextForImage2)
      .Field("TextForImage3", &T::TextForImage3)
      .Field("TextForImage4", &T::TextForImage4)
      .Field("TextForImage5", &T::TextForImage5)
      .Field("TextForImage6", &T::TextForImage6)
      .Field("TextForImage7", &T::TextForImage7)
      .Field("TextForImage8", &T::TextForImage8)
      .Method("ButtonActions", &T::ButtonActions)
      .Method("NextPage", &T::NextPage)
      .Method("Image1Function", &T::Image1Function)
      .Method("Image2Function", &T::Image2Function)
      .Method("Image3Function", &T::Image3Function)
      .Method("Image4Function", &T::Image4Function)
      .Method("Image5Function", &T::Image5Function)
      .Method("Image6Function", &T::Image6Function)
      .Method("Image7Function", &T::Image7Function)
      .Method("Image8Function", &T::Image8Function)
      .Method("MakeFadeIn", &T::MakeFadeIn)
      .Method("MakeFadeOut", &T::MakeFadeOut);
}
