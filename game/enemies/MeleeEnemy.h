#pragma once

#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflect/ClassBuilder.h"

namespace eng {
class Animator;
class NavMeshAgent;
class Rigidbody;
}  // namespace eng

class PlayerController;

// What both melee enemy kinds share: the fields from `navmesh` to `TimeToMakePlayerRangeTrue`, in
// that order, and the moves both make (combo steps, attack windows, body pushes, agent stops).
class MeleeEnemy : public eng::Behaviour {
 public:
  eng::Ref<eng::NavMeshAgent> navmesh;
  eng::Ref<eng::Transform> ToMovePos1, ToMovePos2;
  eng::Ref<eng::Animator> m_Animator;
  eng::Ref<eng::GameObject> Player;
  bool PunchAttack = false, KickAttack = false;
  bool TempBoolForPunchAttack = false, TempBoolForKickAttack = false;
  int PunchingValue = 0, KickValue = 0;
  int CountForNoOfHits = 0;
  int MaxHitsTaken = 0;
  eng::Ref<eng::Animator> PlayerAnimator;
  float DistanceBtPlayer = 0.f;
  bool PlayerWithInRange = false;
  bool TempBoolForPLayerInRange = false;
  bool TempBoolForHit = false;
  bool TempBoolForResponce = false;
  float PlayerDistanceToTempPos1 = 0.f, PlayerDistanceToTempPos2 = 0.f;
  bool TempBoolForPlayerClose1 = false;
  float TimeForEnemyPunchAttck = 0.f, TimeForEnemyKickAttck = 0.f;
  float TimeForEnemyAttckWhenIdle1 = 0.f;
  int RandmNoOfAtckHands = 0, RandmNoOfAtckLegs = 0;
  float HealthOfTheEnemy = 0.f;
  bool TempBoolFrMkngKickAtlFalse = false, TempBoolFrMkngPunchAtlFalse = false;
  int RandomNumForPunchOrKick = 0;
  bool TempForStorePlayerInRange = false;
  bool IsPlayerDead = false;
  int TimeToMakePlayerRangeTrue = 0;

  // Named steps both kinds run by scheduled calls.
  void PunchAttak();
  void KickAttackFun();
  void MakeTempBoolTrue();
  void FreezeRigidBody();

 protected:
  template <class T, class M>
  static void Shared(eng::ClassBuilder<T>& c, std::string name, M MeleeEnemy::*member) {
    c.Field(std::move(name), static_cast<M T::*>(member));
  }
  template <class T>
  static void DescribeShared(eng::ClassBuilder<T>& c);

  // Set-up common to both kinds: latches armed, combos at 0, the six reaction keys at 0.
  void ResetShared();
  void MeasureDistances();
  void OpenAttackWindows();
  // Opens a punch window when a 1..9 draw exceeds `RandomNumForPunchOrKick`, else a kick window.
  void OpenWindow();
  // The end of a punch or kick window, without what follows it.
  void CloseWindow(bool punch);

  bool HeroIn(std::string_view prefix, int first, int last) const;
  bool HeroIs(std::string_view state) const;
  PlayerController* Hero() const;
  float HeroStamina() const;
  glm::vec3 HeroPosition() const;

  void CrossFade(const std::string& state, float seconds = 0.25f);
  void Play(const std::string& state);
  void SetRunValue(int value);
  void StopAgent();
  void ChaseHero();
  void HeadFor(const eng::Transform& target);
  void LookAtHero();
  // The body stays where it fell, but no longer blocks: three corpses around the hero would
  // otherwise wall him in for good.
  void LeaveCorpse();
  // Frees the body and pushes it along the hero's forward; frozen again 0.5 s later.
  void PushFromHero(float impulse);
  int Draw(int lo, int hiExclusive);

 private:
  void ComboStep(int& counter, std::string_view prefix, int wrap);
};

template <class T>
void MeleeEnemy::DescribeShared(eng::ClassBuilder<T>& c) {
  Shared(c, "navmesh", &MeleeEnemy::navmesh);
  Shared(c, "ToMovePos1", &MeleeEnemy::ToMovePos1);
  Shared(c, "ToMovePos2", &MeleeEnemy::ToMovePos2);
  Shared(c, "m_Animator", &MeleeEnemy::m_Animator);
  Shared(c, "Player", &MeleeEnemy::Player);
  Shared(c, "PunchAttack", &MeleeEnemy::PunchAttack);
  Shared(c, "KickAttack", &MeleeEnemy::KickAttack);
  Shared(c, "TempBoolForPunchAttack", &MeleeEnemy::TempBoolForPunchAttack);
  Shared(c, "TempBoolForKickAttack", &MeleeEnemy::TempBoolForKickAttack);
  Shared(c, "PunchingValue", &MeleeEnemy::PunchingValue);
  Shared(c, "KickValue", &MeleeEnemy::KickValue);
  Shared(c, "CountForNoOfHits", &MeleeEnemy::CountForNoOfHits);
  Shared(c, "MaxHitsTaken", &MeleeEnemy::MaxHitsTaken);
  Shared(c, "PlayerAnimator", &MeleeEnemy::PlayerAnimator);
  Shared(c, "DistanceBtPlayer", &MeleeEnemy::DistanceBtPlayer);
  Shared(c, "PlayerWithInRange", &MeleeEnemy::PlayerWithInRange);
  Shared(c, "TempBoolForPLayerInRange", &MeleeEnemy::TempBoolForPLayerInRange);
  Shared(c, "TempBoolForHit", &MeleeEnemy::TempBoolForHit);
  Shared(c, "TempBoolForResponce", &MeleeEnemy::TempBoolForResponce);
  Shared(c, "TempBoolForPlayerClose1", &MeleeEnemy::TempBoolForPlayerClose1);
  Shared(c, "TimeForEnemyPunchAttck", &MeleeEnemy::TimeForEnemyPunchAttck);
  Shared(c, "TimeForEnemyKickAttck", &MeleeEnemy::TimeForEnemyKickAttck);
  Shared(c, "TimeForEnemyAttckWhenIdle1", &MeleeEnemy::TimeForEnemyAttckWhenIdle1);
  Shared(c, "RandmNoOfAtckHands", &MeleeEnemy::RandmNoOfAtckHands);
  Shared(c, "RandmNoOfAtckLegs", &MeleeEnemy::RandmNoOfAtckLegs);
  Shared(c, "HealthOfTheEnemy", &MeleeEnemy::HealthOfTheEnemy);
  Shared(c, "TempBoolFrMkngKickAtlFalse", &MeleeEnemy::TempBoolFrMkngKickAtlFalse);
  Shared(c, "TempBoolFrMkngPunchAtlFalse", &MeleeEnemy::TempBoolFrMkngPunchAtlFalse);
  Shared(c, "RandomNumForPunchOrKick", &MeleeEnemy::RandomNumForPunchOrKick);
  Shared(c, "TempForStorePlayerInRange", &MeleeEnemy::TempForStorePlayerInRange);
  Shared(c, "IsPlayerDead", &MeleeEnemy::IsPlayerDead);
  Shared(c, "TimeToMakePlayerRangeTrue", &MeleeEnemy::TimeToMakePlayerRangeTrue);
  c.Method("PunchAttak", static_cast<void (T::*)()>(&MeleeEnemy::PunchAttak))
      .Method("KickAttackFun", static_cast<void (T::*)()>(&MeleeEnemy::KickAttackFun))
      .Method("MakeTempBoolTrue", static_cast<void (T::*)()>(&MeleeEnemy::MakeTempBoolTrue))
      .Method("FreezeRigidBody", static_cast<void (T::*)()>(&MeleeEnemy::FreezeRigidBody));
}
