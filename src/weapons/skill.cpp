/*
 * Answers eight animation events and a per-frame update for the player's skills. OnStart builds
 * the life-steal timer and wires each event to one method; the attack entry chosen when an attack
 * begins, together with the charge level, then supplies speeds, damage and hitbox. Some effects
 * stay open until something else closes them: the timer ends life steal, OffSkillDash ends the
 * sprite's free aiming, and StopWeaknessDash, run from Update, ends a dash begun by the weakness
 * search. Wielder, Input and PrimarySprite look up their partners on demand and may return null.
 */
#include "weapons/skill.h"

#include <algorithm>
#include <cmath>

#include "core/base_stats.h"
#include "core/core_comp.h"
#include "core/damage_receiver.h"
#include "core/launchable.h"
#include "core/movement.h"
#include "core/scene_records.h"
#include "engine/object/api.h"
#include "engine/object/game_object.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/object/transform.h"
#include "weapons/weapon_sprite.h"
#include "weapons/wielder_input.h"

namespace {

constexpr float kRadToDeg = 57.29578f;

glm::vec2 NormalizedOrZero(glm::vec2 v) {
  const float length = glm::length(v);
  // The threshold avoids a division by zero and keeps tiny input noise from becoming a full-length
  // direction.
  return length > 1e-5f ? v / length : glm::vec2(0.0f);
}

bool IsZero(glm::vec2 v) { return glm::dot(v, v) < 1e-10f; }

// Signed angle in degrees from `from` to `to`, in (-180, 180]; 0 when either is (nearly) zero.
float SignedAngle(glm::vec2 from, glm::vec2 to) {
  const float lengths = std::sqrt(glm::dot(from, from) * glm::dot(to, to));
  if (lengths < 1e-15f) return 0.0f;
  // Rounding can push the ratio slightly past 1, where acos would return NaN; the clamp prevents
  // that.
  const float unsignedAngle = std::acos(std::clamp(glm::dot(from, to) / lengths, -1.0f, 1.0f)) * kRadToDeg;
  // The cross product's sign tells the side: from (1, 0) to (0, -1) it is -1, giving -90. For
  // opposite vectors it is 0, giving 180.
  return from.x * to.y - from.y * to.x < 0.0f ? -unsignedAngle : unsignedAngle;
}

}  // namespace

Skill::Skill() = default;
Skill::~Skill() = default;

float Skill::CheckAngle(float Angle) {
  // For example 30 becomes 90 and -30 becomes -90, while 150 already points left and is returned
  // unchanged.
  if (Angle >= 0.0f && Angle <= 90.0f) return 90.0f;
  if (Angle >= -90.0f && Angle < 0.0f) return -90.0f;
  return Angle;
}

int Skill::ChargeLevel() const {
  const int num = eventHandler ? eventHandler->SkillNum : 0;
  const int max = currentAttackData ? currentAttackData->maxSkillNum : 0;
  // With a maxSkillNum of 2, a SkillNum of 3 gives 2 and -1 gives 0. Without a relay or attack
  // entry the level is 0.
  return num > max ? max : std::max(num, 0);
}

Movement* Skill::Wielder() {
  // Core() is read only when the lookup is first built; later calls reuse the same CoreComp.
  if (!movement) movement = std::make_unique<CoreComp<Movement>>(Core());
  return movement->Comp();
}

WielderInput* Skill::Input() {
  // A bare interface pointer cannot tell whether its object still exists, so the component
  // reference beside it is tested instead. When it is empty, the search through the parents runs
  // again on the next call.
  if (!inputComponent_) {
    input_ = GetComponentInParent<WielderInput>();
    inputComponent_ = dynamic_cast<engine::Component*>(input_);
  }
  return inputComponent_ ? input_ : nullptr;
}

void Skill::Init() {
  WeaponComponentOf::Init();
  // Each skill lasts its own weapon's time, also after a switch of weapon sets re-targets this component.
  if (bloodDrawnTime) bloodDrawnTime->duration = data ? data->drawnNum : 0.0f;
}

void Skill::OnStart() {
  if (engine::GameObject* primary = engine::FindWithTag(tags::kWeapon))
    weaponSprite = primary->GetComponent<WeaponSprite>();
  // Init skips the timer while none exists, so the duration is read here as well. It must exist
  // before the OnTimerDone subscription below.
  bloodDrawnTime = std::make_unique<Timer>(data ? data->drawnNum : 0.0f);
  WeaponComponentOf::OnStart();
  Wielder();
  if (AnimationEventHandler* h = eventHandler.get()) {
    // Wraps a method so that an event still arriving after this component has ended does nothing.
    auto guarded = [this](void (Skill::*op)()) {
      return [this, op] {
        if (alive()) (this->*op)();
      };
    };
    relay_[0] = h->OnSkillStart.Subscribe(guarded(&Skill::StartFireProjectile));
    relay_[1] = h->OnSkillTwoStart.Subscribe(guarded(&Skill::BloodDrawn));
    relay_[2] = h->OnSkillDash.Subscribe(guarded(&Skill::SkillDash));
    relay_[3] = h->OffSkillDash.Subscribe(guarded(&Skill::OffSkillDash));
    relay_[4] = h->weakenessDetected.Subscribe(guarded(&Skill::WeakenessDetectedCollider2D));
    relay_[5] = h->ableChangeWeaponSr.Subscribe(guarded(&Skill::AbleChangeWeaponSr));
    relay_[6] = h->onInvincible.Subscribe(guarded(&Skill::OnInvincible));
    relay_[7] = h->offInvincible.Subscribe(guarded(&Skill::OffInvincible));
  }
  bloodDone_ = bloodDrawnTime->OnTimerDone.Subscribe([this] {
    if (alive()) BloodRef();
  });
  if (WielderInput* in = Input()) in->UseDashInput();
}

void Skill::OnDestory() {
  WeaponComponentOf::OnDestory();
  for (engine::Subscription& s : relay_) s.Remove();
  bloodDone_.Remove();
}

void Skill::Update() {
  // When the countdown has run out, BloodRef runs inside this call.
  if (bloodDrawnTime) bloodDrawnTime->Tick();
  StopWeaknessDash();
  WeaponRationChange();
}

void Skill::StopWeaknessDash() {
  const glm::vec2 here(transform().position());
  // Stopping takes two stages: coming within 0.1 of the stored point arms the stop, and moving
  // more than 1 unit away carries it out. So a distance of 0.05 in one frame and 1.2 in a later
  // one stops the wielder; being far away before arrival does not. Clearing both flags makes the
  // stop happen once per search.
  if (glm::distance(StopWeaknessPos, here) <= 0.1f && isWeaknessMinDis) isWeaknessMaxDis = true;
  if (glm::distance(StopWeaknessPos, here) > 1.0f && isWeaknessMaxDis) {
    if (Movement* m = Wielder()) m->SetVelocity(glm::vec2(0.0f));
    isWeaknessMinDis = false;
    isWeaknessMaxDis = false;
  }
}

void Skill::WeaponRationChange() {
  WielderInput* in = Input();
  Movement* m = Wielder();
  const int facing = m ? m->FaceingDirection : 1;
  engine::GameObject* readyShoot = weapon ? weapon->ReadyShoot.get() : nullptr;
  if (!in || IsZero(in->JoystickDirection())) {
    // Without stick input the indicator lies level and is turned half round the y axis for a
    // wielder facing left.
    if (readyShoot) readyShoot->transform().SetEulerAngles(facing <= 0 ? glm::vec3(0, 180, 0) : glm::vec3(0.0f));
    return;
  }
  angle = SignedAngle({1.0f, 0.0f}, NormalizedOrZero(in->MovementInput()));
  // Keeps the aim in the half the wielder faces: an input at 150 degrees becomes 90 when facing
  // right, and one at 30 becomes 90 when facing left.
  const float aim = facing >= 1 ? std::clamp(angle, -90.0f, 90.0f) : CheckAngle(angle);
  if (readyShoot) readyShoot->transform().SetEulerAngles({0.0f, 0.0f, aim});
  // The weapon sprite turns only while the indicator is shown or between AbleChangeWeaponSr and
  // OffSkillDash; otherwise its rotation is left alone.
  if (!(weapon && weapon->isShowReadyShoot) && !dashInputStop) return;
  if (engine::GameObject* sprite = weapon ? weapon->WeaponSpriteObject.get() : nullptr)
    sprite->transform().SetEulerAngles({0.0f, 0.0f, aim - WeaponAngle});
}

void Skill::StartFireProjectile() {
  if (!currentAttackData) {
    engine::log::Error("Skill on '{}' has no skill data for this attack", name());
    return;
  }
  WielderInput* in = Input();
  Movement* m = Wielder();
  const int facing = m ? m->FaceingDirection : 1;
  const glm::vec2 u = NormalizedOrZero(in ? in->MovementInput() : glm::vec2(0.0f));
  if (IsZero(u)) {
    // With no input the shot follows this object's own right axis.
    angleShoot = glm::vec2(transform().right());
  } else {
    // Never backwards: the x of a backward input is dropped, leaving a shorter, upright shot.
    const float x = facing >= 1 ? std::clamp(u.x, 0.0f, 1.0f) : std::clamp(u.x, -1.0f, 0.0f);
    angleShoot = {x, u.y};
  }
  engine::GameObject* readyShoot = weapon ? weapon->ReadyShoot.get() : nullptr;
  engine::GameObject* release = weapon ? weapon->SkillRelease.get() : nullptr;
  const glm::vec3 from = readyShoot ? readyShoot->transform().position() : transform().position();
  const glm::quat turn = release ? release->transform().rotation() : transform().rotation();
  launchObj = engine::Instantiate(currentAttackData->ferfabSkill, from, turn);
  launchSkill = launchObj ? launchObj->GetComponent<ILaunchable>() : nullptr;
  if (!launchSkill) {
    engine::log::Error("Skill on '{}': the skill projectile \"{}\" has no launcher", name(),
                       currentAttackData->ferfabSkill);
    return;
  }
  // The level indexes speed, damage and knockback strength alike, so these lists must have entries
  // up to maxSkillNum. A level reaching 2 needs three entries in each.
  const auto k = static_cast<std::size_t>(ChargeLevel());
  // Added to the level's own damage below: an attack value of 10 and a level damage of 5 launch a
  // projectile with 15.
  const float attack = stats ? stats->Attribute(attr::kBase, attr::kAttack).CurrentValue() : 0.0f;
  launchSkill->FireProjectile(readyShoot ? &readyShoot->transform() : nullptr, angleShoot,
                              static_cast<float>(currentAttackData->skillSpeed.at(k)), facing,
                              attack + currentAttackData->damage.at(k), currentAttackData->knockbackStrength.at(k),
                              currentAttackData->knockbackAngle.value());
}

WeaponSprite* Skill::PrimarySprite() {
  // A switch of weapon sets may have given the primary weapon a sprite component it did not have before.
  if (!weaponSprite)
    if (engine::GameObject* primary = engine::FindWithTag(tags::kWeapon))
      weaponSprite = primary->GetComponent<WeaponSprite>();
  return weaponSprite.get();
}

void Skill::BloodDrawn() {
  if (WielderInput* in = Input()) in->ReleaseSkillInput();
  // Using the skill again while life steal lasts restarts the countdown, so the time does not add
  // up.
  if (bloodDrawnTime) bloodDrawnTime->StartTimer();
  if (stats) stats->Attribute(attr::kBuff, attr::kLifeSteal).ChangeCurrent(1.0f);
  if (WeaponSprite* ws = PrimarySprite())
    if (ws->weaponSpriteRenderer) ws->weaponSpriteRenderer->SetColor({1.0f, 0.0f, 0.0f, 1.0f});
}

void Skill::BloodRef() {
  if (stats) stats->Attribute(attr::kBuff, attr::kLifeSteal).ChangeCurrent(0.0f);
  if (WeaponSprite* ws = PrimarySprite())
    if (ws->weaponSpriteRenderer) ws->weaponSpriteRenderer->SetColor({1.0f, 1.0f, 1.0f, 1.0f});
}

void Skill::WeakenessDetectedCollider2D() {
  WielderInput* in = Input();
  if (in) in->ReleaseSkillInput();
  if (!data || !currentAttackData) {
    engine::log::Error("Skill on '{}' has no skill data for this attack", name());
    return;
  }
  Movement* m = Wielder();
  const int facing = m ? m->FaceingDirection : 1;
  const glm::vec3 p = transform().position();
  const RectData& r = currentAttackData->Hitbox;
  // The hitbox centre is mirrored by facing: at x 4 with a centre x of 1.5, facing left puts the
  // box at 2.5.
  offset = glm::vec2(p.x + r.center().x * static_cast<float>(facing), p.y + r.center().y);
  colliders = engine::Physics2D::OverlapBoxAll(offset, r.size(), 0.0f, data->DetectableLayers);
  // Finding nothing leaves the flags and stop point of an earlier search as they were.
  if (colliders.empty()) return;
  isWeaknessMinDis = true;
  StopWeaknessPos = glm::vec2(colliders.front()->gameObject().transform().position());
  engine::Animator* a = weapon ? weapon->anim.get() : nullptr;
  for (engine::Collider2D* c : colliders) {
    if (!c || !c->alive()) continue;
    engine::GameObject& target = c->gameObject();
    EnemydamageReceiver = target.GetComponent<DamageReceiver>();
    DamageReceiver* receiver = EnemydamageReceiver.get();
    if (!receiver) continue;
    const bool weak = receiver->baseStats && receiver->baseStats->isWeakness;
    if (weak && m) {
      // The dash covers the distance to the target in about 0.1 s.
      const glm::vec2 t(target.transform().position());
      // The x direction comes from facing and the y direction from the target's side. From (4, 3)
      // to (1, 5), facing left, v is (-3, 2) and the velocity (-30, 20).
      const glm::vec2 v(std::abs(t.x - p.x) * static_cast<float>(facing),
                        std::abs(t.y - p.y) * (t.y > p.y ? 1.0f : -1.0f));
      m->SetVelocity(10.0f * v);
    }
    if (a) a->SetBool("isweakness", weak);
    if (IDamageable* damageable = target.GetComponent<IDamageable>(); damageable && weak && receiver->baseStats) {
      // The amount is the target's maximum HP, whatever it has left. Targets that are not weak
      // take no damage here.
      damageable->DecreaseAttribute(receiver->baseStats->Attribute(attr::kBase, attr::kHP).MaxValue, 0, 0);
      if (in) in->SkillReady();
    }
    if (a) a->SetBool("isweakness", false);
  }
}

void Skill::AbleChangeWeaponSr() {
  dashInputStop = true;
  WeaponAngle = 90.0f;
}

void Skill::OffSkillDash() {
  dashInputStop = false;
  WielderInput* in = Input();
  const glm::vec2 u = NormalizedOrZero(in ? in->MovementInput() : glm::vec2(0.0f));
  if (Movement* m = Wielder()) {
    m->CheckIfShouldFilp(u.x);
    // Speed 10 with input (0.6, 0.8) gives (6, 8). Without input u is zero, so this stops the
    // wielder.
    if (currentAttackData)
      m->SetVelocity(static_cast<float>(currentAttackData->skillSpeed.at(static_cast<std::size_t>(ChargeLevel()))) * u);
  }
  WeaponAngle = 0.0f;
}

void Skill::SetHurtColliderEnabled(bool on) {
  // Switches every 2D collider on the damage receiver's object, so OffInvincible also enables any
  // that were off before.
  if (DamageReceiver* own = damageReceiver.get())
    for (engine::Collider2D* c : own->gameObject().GetComponents<engine::Collider2D>()) c->SetEnabled(on);
}

void Skill::OnInvincible() { SetHurtColliderEnabled(false); }
void Skill::OffInvincible() { SetHurtColliderEnabled(true); }
