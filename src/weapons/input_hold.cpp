/*
 * Both events, the weapon's input change and the animation's minimum hold, store a flag and then
 * work out the animator's "hold" from the two flags together, so they may arrive in either order.
 */
#include "weapons/input_hold.h"

void InputHold::OnCreate() {
  WeaponComponent::OnCreate();
  anim = GetComponentInChildren<engine::Animator>();
  if (Weapon* w = weapon.get()) {
    inputChange_ = w->OnCurrentInputChange.Subscribe([this](bool held) {
      if (alive()) HandleCurrentInputChange(held);
    });
  }
  if (AnimationEventHandler* h = eventHandler.get()) {
    minHold_ = h->OnMinHoldPassed.Subscribe([this] {
      if (alive()) HandleMinHoldPassed();
    });
  }
}

void InputHold::OnDestory() {
  WeaponComponent::OnDestory();
  inputChange_.Remove();
  minHold_.Remove();
}

void InputHold::HandleEnter() {
  // The base HandleEnter is not called, so its flag is set here. input keeps its value: a button
  // still down counts as held.
  isAttackActive = true;
  minHoldPassed = false;
}

void InputHold::HandleCurrentInputChange(bool newInput) {
  input = newInput;
  SetAnimatorParameter();
}

void InputHold::HandleMinHoldPassed() {
  minHoldPassed = true;
  SetAnimatorParameter();
}

void InputHold::SetAnimatorParameter() {
  engine::Animator* a = anim.get();
  if (!a) return;
  if (input)
    a->SetBool("hold", true);
  else if (minHoldPassed)
    a->SetBool("hold", false);
}
