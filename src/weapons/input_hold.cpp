/*
 * Keeps the animator's "hold" flag in step with the weapon's input and the minimum-hold event,
 * both of which store their state before updating the flag.
 */
#include "weapons/input_hold.h"

void InputHold::OnCreate() {
  WeaponComponent::OnCreate();
  anim = GetComponentInChildren<engine::Animator>();
  if (Weapon* w = weapon.get()) {
    // Remembered so that OnDestory removes the listener from the very object it was added to.
    inputWeapon_ = w;
    inputId_ = w->OnCurrentInputChange.Add([this](bool held) {
      if (alive()) HandleCurrentInputChange(held);
    });
  }
  if (AnimationEventHandler* h = eventHandler.get()) {
    holdHandler_ = h;
    minHoldId_ = h->OnMinHoldPassed.Add([this] {
      if (alive()) HandleMinHoldPassed();
    });
  }
}

void InputHold::OnDestory() {
  WeaponComponent::OnDestory();
  if (Weapon* w = inputWeapon_.get()) w->OnCurrentInputChange.Remove(&inputId_);
  if (AnimationEventHandler* h = holdHandler_.get()) h->OnMinHoldPassed.Remove(&minHoldId_);
  inputWeapon_.reset();
  holdHandler_.reset();
}

void InputHold::HandleEnter() {
  isAttackActive = true;
  // Otherwise the previous attack's minimum would let an early release end this hold.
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

// For a tap, the release leaves "hold" on, and the later minimum event, finding `input` false,
// clears it.
void InputHold::SetAnimatorParameter() {
  engine::Animator* a = anim.get();
  if (!a) return;
  if (input)
    a->SetBool("hold", true);
  else if (minHoldPassed)
    a->SetBool("hold", false);
}
