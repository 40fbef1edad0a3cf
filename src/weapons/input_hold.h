#pragma once
// InputHold: lets a charged attack wait while its button is held. Pressing sets the animator's "hold"; a tap
// shorter than the animation's minimum hold keeps it set until the minimum has passed.
#include "engine/anim/animator.h"
#include "weapons/component_data.h"
#include "weapons/weapon_component.h"

class InputHold : public WeaponComponent {
 public:
  /// The animator on "Base" (the first one on the weapon object or below it).
  engine::Ref<engine::Animator> anim;
  /// Last known held state of the weapon's input (kept between attacks).
  bool input = false;
  /// The running attack's minimum hold has passed.
  bool minHoldPassed = false;

  void HandleCurrentInputChange(bool newInput);
  void HandleMinHoldPassed();

 protected:
  /// Subscribes at creation (not before the first frame) to the weapon's input changes and the relay's
  /// minimum-hold event.
  void OnCreate() override;
  void HandleEnter() override;
  void OnDestory() override;

 private:
  /// Held: "hold" on; released after the minimum: "hold" off; released before it: unchanged.
  void SetAnimatorParameter();
  engine::Subscription inputChange_, minHold_;
};
