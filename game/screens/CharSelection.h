/*
 * Declares the selection screen's scene references, tuning values and store key. Numbered members
 * and the price table follow the 1-based character number, with the table starting at character 3.
 * The static Instance gives access to the live screen between its Start and OnDestroy.
 */
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/ui/Text.h"

// Classic character selection: the camera glides between nine characters' viewpoints; characters
// 3..9 are bought for coins.
class CharSelection : public eng::Behaviour {
 public:
  static constexpr int kCharacters = 9;
  // Coins of characters 3..9 (1 is owned, 2 unlocks by sharing).
  static constexpr std::array<int, 7> kPrices = {35000, 55000, 75000, 100000, 125000, 150000, 200000};
  static CharSelection* Instance;

  eng::Ref<eng::GameObject> Char1MovePos, Char2MovePos, Char3MovePos, Char4MovePos, Char5MovePos, Char6MovePos,
      Char7MovePos, Char8MovePos, Char9MovePos;
  float speedToMove = 2.f;
  float RotateSpeed = 90.f;
  // 1-based number of the character in view; Start loads it from SelectedChar.
  int CurrentCount = 0;
  eng::Ref<eng::GameObject> PrevBtn, NextBtn, BuyBtn, SelectBtn, CustomizeBtn, FShareToUnlock;
  eng::Ref<eng::GameObject> VideoBtnForChar3, VideoBtnForChar4, VideoBtnForChar5, VideoBtnForChar6, VideoBtnForChar7,
      VideoBtnForChar8, VideoBtnForChar9;
  // Entry n - 1 belongs to character n, and CheckLock shows one label at a time.
  std::vector<eng::Ref<eng::Text>> PlayerPricesTexts;
  eng::Ref<eng::GameObject> StarsObj;
  eng::Ref<eng::Text> TotalCoins;

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void ButtonActions(std::string Button);
  void CheckLock();
  void MakeVideoBTnsFalse();
  void MoveCamera();

  // Character 3 gives "Player3Buyed", where 1 means owned and 0 not. The spelling is part of the
  // stored data, so changing it would lose existing purchases.
  static std::string BoughtKey(int character) { return "Player" + std::to_string(character) + "Buyed"; }
  static void Describe(eng::ClassBuilder<CharSelection>& c);

 private:
  eng::Ref<eng::GameObject> ViewpointOf(int character) const;
  eng::Ref<eng::GameObject> VideoButtonOf(int character) const;
  void ShowShareUnlock();
  void Buy();
  void Pick(const char* scene);
};
