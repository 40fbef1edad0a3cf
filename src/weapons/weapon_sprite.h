#pragma once
// WeaponSprite: draws the weapon itself. The attack animation plays on "Base"; each time the sprite shown there
// changes, the "WeaponSprite" object shows the next weapon sprite of the running phase, with that sprite's own
// rotation and position and the phase's scale.
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/sprite_renderer.h"
#include "weapons/component_data.h"
#include "weapons/weapon_component.h"

class Movement;
template <class T>
class CoreComp;

class WeaponSprite : public WeaponComponentOf<WeaponSpriteData, AttackSprites> {
 public:
  WeaponSprite();
  ~WeaponSprite() override;

  /// The wielder's movement (its facing replaces every sprite's Y angle), looked up on first use.
  std::unique_ptr<CoreComp<Movement>> coreMovement;
  engine::Ref<engine::SpriteRenderer> baseSpriteRenderer;
  engine::Ref<engine::SpriteRenderer> weaponSpriteRenderer;
  engine::Transform* weaponSpriteTrans = nullptr;
  /// The running phase's sprites (library names) with a rotation and a position each, and one scale.
  std::vector<std::string> currentPhaseSprites;
  std::vector<glm::vec3> weaponRotation;
  glm::vec3 WeaponlocalScale{1.0f};
  std::vector<glm::vec3> weaponlocalPosition;
  /// Next sprite to show within the phase.
  int currentWeaponSpriteIndex = 0;

  /// A phase begins: its sprites start again from the first; a phase without an entry shows nothing new.
  void HanledEnterAttackPhase(AttackPhases phase);
  /// "Base" changed its sprite: outside an attack the weapon is hidden; otherwise the next sprite of the phase
  /// is shown (the last one stays once all were shown).
  void HandleBaseSpriteChange(engine::SpriteRenderer& sr);

 protected:
  void OnStart() override;
  void HandleEnter() override;
  void OnDestory() override;

 private:
  int Facing();
  engine::Subscription phase_;
  engine::SpriteRenderer::ListenerId spriteListener_ = 0;
};
