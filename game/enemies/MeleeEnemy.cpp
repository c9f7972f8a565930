/*
 * Supplies the shared fighting steps: an attack window opens, repeats punches or kicks on a timer,
 * and closes again. The `TempBool` latches tie these together: true means armed, OpenAttackWindows
 * drops a latch when it schedules something, and CloseWindow arms it again. ResetShared has to run
 * first, since the latches default to false and no blow would be scheduled. Timed steps are
 * started and cancelled by name, so those strings must match the registered method names.
 */
#include "enemies/MeleeEnemy.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/store/PrefStore.h"
#include "hero/PlayerController.h"

void MeleeEnemy::LeaveCorpse() {
  // Trigger colliders stay enabled; just the solid ones are switched off.
  for (auto* collider : gameObject().GetComponents<eng::Collider>())
    if (!collider->isTrigger) collider->setEnabled(false);
}

void MeleeEnemy::ResetShared() {
  IsPlayerDead = false;
  TempForStorePlayerInRange = PlayerWithInRange;
  m_Animator = gameObject().GetComponent<eng::Animator>();
  PunchAttack = false;
  PunchingValue = KickValue = 0;
  for (bool* latch : {&TempBoolForPunchAttack, &TempBoolForKickAttack, &TempBoolForHit, &TempBoolForResponce,
                      &TempBoolForPlayerClose1, &TempBoolForPLayerInRange, &TempBoolFrMkngKickAtlFalse,
                      &TempBoolFrMkngPunchAtlFalse})
    *latch = true;
  // The keys carry no enemy's name, so one enemy's set-up clears them for all users of the store.
  for (const char* key :
       {"EnemyAttacked", "RunEnemy", "EnemyIsAttacking", "ThePlayerISAttacked", "NormalFall", "RunningAwayFromPlayer"})
    prefs().SetInt(key, 0);
}

void MeleeEnemy::MeasureDistances() {
  // A missing reference leaves its distance at the last measured value.
  const glm::vec3 self = transform().position();
  if (Player) DistanceBtPlayer = glm::distance(self, Player->transform().position());
  if (ToMovePos1) PlayerDistanceToTempPos1 = glm::distance(self, ToMovePos1->position());
  if (ToMovePos2) PlayerDistanceToTempPos2 = glm::distance(self, ToMovePos2->position());
}

void MeleeEnemy::OpenAttackWindows() {
  // The flag stays true for the whole window, so without the latch every call would add another
  // repeating schedule. The first punch comes 0.1 s after this, the next ones 0.6 s apart.
  if (PunchAttack && TempBoolForPunchAttack) {
    InvokeRepeating("PunchAttak", 0.1f, 0.6f);
    TempBoolForPunchAttack = false;
  }
  if (KickAttack && TempBoolForKickAttack) {
    InvokeRepeating("KickAttackFun", 0.1f, 0.8f);
    TempBoolForKickAttack = false;
  }
  // A second latch schedules the window's end once, separately from the blows.
  if (PunchAttack && TempBoolFrMkngPunchAtlFalse) {
    Invoke("MakePunchFalse", TimeForEnemyPunchAttck);
    TempBoolFrMkngPunchAtlFalse = false;
  }
  if (KickAttack && TempBoolFrMkngKickAtlFalse) {
    Invoke("MakeKickFalse", TimeForEnemyKickAttck);
    TempBoolFrMkngKickAtlFalse = false;
  }
}

void MeleeEnemy::OpenWindow() {
  // The upper bound is exclusive. With `RandomNumForPunchOrKick` at 3, draws 4 to 9 punch and 1 to
  // 3 kick; at 9 or more it is always a kick, at 0 or less always a punch.
  if (RandomNumForPunchOrKick < Draw(1, 10))
    PunchAttack = true;
  else
    KickAttack = true;
  prefs().SetInt("CanAttack", 1);
  CountForNoOfHits = 0;
}

void MeleeEnemy::CloseWindow(bool punch) {
  (punch ? PunchAttack : KickAttack) = false;
  (punch ? TempBoolForPunchAttack : TempBoolForKickAttack) = true;
  // The repeating step runs until cancelled, so clearing the flag alone would not stop the blows.
  CancelInvoke(punch ? "PunchAttak" : "KickAttackFun");
  CountForNoOfHits = 0;
  prefs().SetInt("CanAttack", 0);
  TempBoolForPlayerClose1 = true;
  (punch ? TempBoolFrMkngPunchAtlFalse : TempBoolFrMkngKickAtlFalse) = true;
}

// A dead enemy throws no more blows, even while its window's repeating step is still due.
void MeleeEnemy::PunchAttak() {
  if (!IsPlayerDead) ComboStep(PunchingValue, "Punch", 4);
}

void MeleeEnemy::KickAttackFun() {
  if (!IsPlayerDead) ComboStep(KickValue, "Kick", 2);
}

// Pressing again within the first half of the current clip replays the move.
void MeleeEnemy::ComboStep(int& counter, std::string_view prefix, int wrap) {
  // The counter moves on only past the middle of the clip, and without an animator it does not
  // move at all.
  if (m_Animator && m_Animator->GetCurrentAnimatorStateInfo(0).normalizedTime > 0.5f) ++counter;
  // Moves are numbered from 1: a press early in a clip before any move has nothing to replay.
  if (counter > 0) CrossFade(std::string(prefix) + std::to_string(counter));
  // This test follows the cross-fade, so move `wrap` + 1 still plays before the count restarts:
  // "Punch1" to "Punch5" for a wrap of 4, "Kick1" to "Kick3" for 2.
  if (counter > wrap) counter = 0;
}

void MeleeEnemy::MakeTempBoolTrue() { TempBoolForHit = TempBoolForResponce = true; }

// Undoes what PushFromHero released; it is also the step that method schedules.
void MeleeEnemy::FreezeRigidBody() {
  if (auto* body = gameObject().GetComponent<eng::Rigidbody>()) {
    body->constraints = eng::RigidbodyConstraints::FreezeAll;
    body->isKinematic = true;
  }
}

bool MeleeEnemy::HeroIs(std::string_view state) const {
  return PlayerAnimator && PlayerAnimator->GetCurrentAnimatorStateInfo(0).IsName(state);
}

bool MeleeEnemy::HeroIn(std::string_view prefix, int first, int last) const {
  if (!PlayerAnimator) return false;
  const eng::AnimatorStateInfo s = PlayerAnimator->GetCurrentAnimatorStateInfo(0);
  // Both ends are included: "Punch", 1, 3 matches Punch1, Punch2 and Punch3. A `first` above
  // `last` matches nothing.
  for (int i = first; i <= last; ++i)
    if (s.IsName(std::string(prefix) + std::to_string(i))) return true;
  return false;
}

PlayerController* MeleeEnemy::Hero() const { return Player ? Player->GetComponent<PlayerController>() : nullptr; }

// A missing hero reads as 0, the same as an exhausted one.
float MeleeEnemy::HeroStamina() const {
  const PlayerController* hero = Hero();
  return hero ? hero->StaminaOfThePlayer : 0.f;
}

// Without a hero this is the enemy's own position, so a distance to it comes out as 0.
glm::vec3 MeleeEnemy::HeroPosition() const { return Player ? Player->transform().position() : transform().position(); }

void MeleeEnemy::CrossFade(const std::string& state, float seconds) {
  if (m_Animator) m_Animator->CrossFade(state, seconds, 0);
}

void MeleeEnemy::Play(const std::string& state) {
  if (m_Animator) m_Animator->Play(state, 0);
}

void MeleeEnemy::SetRunValue(int value) {
  if (m_Animator) m_Animator->SetInteger("RunValue", value);
}

void MeleeEnemy::StopAgent() {
  if (navmesh) navmesh->Stop();
}

void MeleeEnemy::ChaseHero() {
  if (!Player) return;
  if (navmesh) {
    navmesh->SetDestination(HeroPosition());
    // Needed after StopAgent, which leaves the agent halted; a new destination is set first so it
    // does not resume towards the old one.
    navmesh->Resume();
  }
}

void MeleeEnemy::HeadFor(const eng::Transform& target) {
  if (navmesh) {
    navmesh->SetDestination(target.position());
    navmesh->Resume();
  }
  const glm::vec3 self = transform().position();
  const glm::vec3 to = target.position();
  // Height is ignored in both the test and the turn. A target straight above or below gives no
  // horizontal direction to face, so the present heading is kept.
  if (glm::distance(glm::vec2(self.x, self.z), glm::vec2(to.x, to.z)) > 1e-4f) transform().LookAt({to.x, self.y, to.z});
}

// Turns about the vertical only, so a figure never leans towards a hero standing higher or lower.
void MeleeEnemy::LookAtHero() {
  if (!Player) return;
  const glm::vec3 self = transform().position();
  const glm::vec3 to = HeroPosition();
  if (glm::distance(glm::vec2(self.x, self.z), glm::vec2(to.x, to.z)) > 1e-4f) transform().LookAt({to.x, self.y, to.z});
}

void MeleeEnemy::PushFromHero(float impulse) {
  auto* body = gameObject().GetComponent<eng::Rigidbody>();
  if (!body) return;
  // The body must be released before the push, as a kinematic body does not respond to forces.
  body->constraints = eng::RigidbodyConstraints::None;
  body->isKinematic = false;
  if (Player) body->AddForce(Player->transform().forward() * impulse, eng::ForceMode::Impulse);
  Invoke("FreezeRigidBody", 0.5f);
}

int MeleeEnemy::Draw(int lo, int hiExclusive) { return random().Range(lo, hiExclusive); }
