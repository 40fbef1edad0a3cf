#pragma once
// PlayerInputHandler: turns the joystick, the on-screen buttons and the action map into the flags and the
// movement vector that the player's states read each frame.
//
// Two paths feed the same flags: the on-screen buttons (operations ending in Down/Up, bound in the scene) charge
// mana and respect the skill and back-jump cooldowns; the action map (keyboard, game pad) sets the flags as they
// come.
#include <array>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/object/component.h"
#include "engine/input/action_map.h"
#include "engine/ui/joystick.h"
#include "engine/object/object.h"
#include "player/combat_inputs.h"
#include "weapons/wielder_input.h"

class DamageReceiver;
class Movement;

class PlayerInputHandler : public engine::Component, public WielderInput {
 public:
  /// The joystick's (horizontal, vertical), refreshed every frame.
  glm::vec2 RawmovementInput{0.0f};
  /// A back jump was requested and no ground state has used it yet.
  bool backJumpInput = false;
  /// Held state of the primary attack, secondary attack and skill inputs (see CombatInputs).
  std::array<bool, 3> AttackInputs{};
  engine::Ref<engine::FixedJoystick> joystick;
  /// The player's damage receiver: its attributes, and the mana charge with its popup.
  engine::Ref<DamageReceiver> damageReceiver;
  /// The player's movement: its facing decides what the back-jump action does.
  engine::Ref<Movement> move;
  bool isJumpOver = false;
  /// Game time at which the back-jump cooldown ends.
  float JumpCD = 0.0f;
  bool isSkillOver = false;
  /// Game time at which the skill cooldown ends.
  float SkillCD = 0.0f;
  bool dashInput = false;
  bool dashInputStop = false;
  float dashInputStartTime = 0.0f;
  /// Seconds a dash request stays pending.
  float inputHoldTime = 0.2f;
  glm::vec2 RawDashDirectionInput{0.0f};
  glm::ivec2 DashDirectionInput{0};
  bool attackInput = false;

  /// Whether the handler listens to the engine's action map ("PrimaryAttack", "SecondaryAttack",
  /// "PrimarySkill", "BackJump", "Dash", "DashDirection", "Attack", "Move") while enabled.
  bool listenToActions = true;
  /// Starts or stops listening to the action map now (a scene whose on-screen buttons take the keys and the
  /// game pad turns it off, so every device pays the same mana and waits the same cooldowns).
  void ListenToActions(bool on);

  // On-screen buttons.
  void OnprimaryAttackInputDown();
  void OnprimaryAttackInputUp();
  /// Ignored with no mana or during the cooldown; otherwise starts the cooldown, charges the mana cost and
  /// holds the skill input.
  void OnprimarySkillInputDown();
  void OnprimarySkillInputUp();
  /// Ignored with no mana or during the cooldown; otherwise charges the mana cost, requests a back jump and
  /// starts the cooldown from the cooldown attribute's maximum.
  void OnBackJumpDown();
  void OnDashInputDown();
  void OnDashInputUp();

  // Action map callbacks.
  void OnprimaryAttackInput(const engine::ActionContext& context);
  void OnSecondaryAttackInput(const engine::ActionContext& context);
  void OnprimarySkillInput(const engine::ActionContext& context);
  void OnBackJump(const engine::ActionContext& context);
  void OnMoveInput(const engine::ActionContext& context);
  void OnDashInput(const engine::ActionContext& context);
  void OnDashDirectionInput(const engine::ActionContext& context);
  void OnAttackInput(const engine::ActionContext& context);

  // Consumers.
  void UseBackJumpInput() { backJumpInput = false; }
  void UseDashInput() override { dashInput = false; }
  void UseAttackInput() { attackInput = false; }

  // What the skill weapon reads and clears.
  glm::vec2 JoystickDirection() const override;
  glm::vec2 MovementInput() const override { return RawmovementInput; }
  void ReleaseSkillInput() override { AttackInputs[skill] = false; }
  void SkillReady() override {
    SkillCD = 0.0f;
    isSkillOver = true;
  }

  const engine::OperationTable* Operations() const override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnStart() override;
  void Update() override;

 private:
  /// Whether the mana and cooldown attributes can be read (an error names the handler when not).
  bool HasAttributes() const;
  float Mana() const;
  /// Charges one use's mana cost through the damage receiver (blue popup, hit sound).
  void ChargeMana();

  void Subscribe();
  void Unsubscribe();
  std::vector<engine::Subscription> actionSubs_;
};
