/*
 * Steps the weapon's picture along with the attack animation. The attack-phase event loads that
 * phase's sprites, angles, positions and scale, and each sprite change on the base renderer then
 * shows the next entry and advances the shared index. The phase event therefore has to arrive
 * first: a sprite change before it is counted against the previous phase's list.
 */
#include "weapons/weapon_sprite.h"

#include "core/core_comp.h"
#include "core/movement.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"

WeaponSprite::WeaponSprite() = default;
WeaponSprite::~WeaponSprite() = default;

int WeaponSprite::Facing() {
  if (!coreMovement) coreMovement = std::make_unique<CoreComp<Movement>>(Core());
  Movement* m = coreMovement->Comp();
  // Without a Movement the weapon is drawn as if facing 1.
  return m ? m->FaceingDirection : 1;
}

void WeaponSprite::OnStart() {
  WeaponComponentOf::OnStart();
  if (Weapon* w = weapon.get()) {
    // Both objects are optional here; whatever is missing stays unset, and the handlers test for
    // it before use.
    if (w->BaseObject) baseSpriteRenderer = w->BaseObject->GetComponent<engine::SpriteRenderer>();
    if (w->WeaponSpriteObject) {
      weaponSpriteRenderer = w->WeaponSpriteObject->GetComponent<engine::SpriteRenderer>();
      weaponSpriteTrans = &w->WeaponSpriteObject->transform();
    }
  }
  Init();  // the record again, as the weapon's data stands now
  if (engine::SpriteRenderer* base = baseSpriteRenderer.get())
    spriteListener_ = base->AddSpriteChangedListener([this](engine::SpriteRenderer& sr) {
      if (alive()) HandleBaseSpriteChange(sr);
    });
  if (AnimationEventHandler* h = eventHandler.get()) {
    phase_ = h->OnEnterAttackPhase.Subscribe([this](AttackPhases phase) {
      if (alive()) HanledEnterAttackPhase(phase);
    });
  }
}

void WeaponSprite::OnDestory() {
  WeaponComponentOf::OnDestory();
  // The listener captures this component but sits on another object's renderer, so it must be
  // removed here. That renderer may already be gone, hence the test.
  if (engine::SpriteRenderer* base = baseSpriteRenderer.get()) base->RemoveSpriteChangedListener(spriteListener_);
  phase_.Remove();
}

void WeaponSprite::HandleEnter() {
  WeaponComponentOf::HandleEnter();
  currentWeaponSpriteIndex = 0;
}

void WeaponSprite::HanledEnterAttackPhase(AttackPhases phase) {
  // Cleared before the search, so a phase without an entry leaves the list empty and later sprite
  // changes return early. The scale keeps its last value.
  currentWeaponSpriteIndex = 0;
  currentPhaseSprites.clear();
  weaponRotation.clear();
  weaponlocalPosition.clear();
  if (!currentAttackData) return;
  for (const PhaseSprites& entry : currentAttackData->PhaseSprites) {
    // The first entry for the phase wins, because the loop returns after copying it.
    if (entry.Phases != phase) continue;
    currentPhaseSprites = entry.Sprites;
    for (const Vec3Data& r : entry.WeaponRotation) weaponRotation.push_back(r.value());
    for (const Vec3Data& p : entry.WeaponlocalPosition) weaponlocalPosition.push_back(p.value());
    WeaponlocalScale = entry.WeaponlocalScale.value();
    return;
  }
}

void WeaponSprite::HandleBaseSpriteChange(engine::SpriteRenderer&) {
  engine::SpriteRenderer* shown = weaponSpriteRenderer.get();
  if (!isAttackActive) {
    if (shown) shown->SetSprite(nullptr);
    return;
  }
  const auto i = static_cast<std::size_t>(currentWeaponSpriteIndex);
  // With 3 sprites the index runs 0, 1, 2; a fourth change finds 3 and returns, leaving the last
  // sprite up.
  if (i >= currentPhaseSprites.size()) return;
  // A record with fewer angles or positions than sprites keeps the weapon where it was for the missing ones.
  glm::vec3 rotation = i < weaponRotation.size() ? weaponRotation[i] : glm::vec3(0.0f);
  // The recorded Y angle is replaced, not added to: with facing -1, (0, 30, 45) becomes (0, 180,
  // 45).
  rotation.y = Facing() == 1 ? 0.0f : 180.0f;
  if (shown) {
    // An empty name hides the weapon for this one step and still uses up its place in the list.
    if (currentPhaseSprites[i].empty())
      shown->SetSprite(nullptr);
    else
      shown->SetSprite(std::string_view(currentPhaseSprites[i]));
  }
  if (weaponSpriteTrans) {
    weaponSpriteTrans->SetEulerAngles(rotation);
    if (i < weaponlocalPosition.size()) weaponSpriteTrans->SetLocalPosition(weaponlocalPosition[i]);
    weaponSpriteTrans->SetLocalScale(WeaponlocalScale);
  }
  ++currentWeaponSpriteIndex;
}
