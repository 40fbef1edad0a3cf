/*
 * Collects requests as flags that outlive the event that set them, until a release, a consumer or
 * a timeout clears them. Update copies the stick, drops stale dash requests and compares the clock
 * with the cooldown ends. Button handlers test those results, then charge mana and set the flags.
 * Action subscriptions exist only while the component is enabled and listening is on.
 */
#include "player/player_input_handler.h"

#include <cmath>

#include "core/damage_receiver.h"
#include "core/movement.h"
#include "engine/input/input.h"
#include "engine/base/log.h"
#include "engine/object/time.h"
#include "core/base_stats.h"

void PlayerInputHandler::OnStart() { AttackInputs = {false, false, false}; }

void PlayerInputHandler::Update() {
  const float now = engine::Time::time();
  // A dash pressed at 5.0 with a hold time of 0.2 is dropped on the first frame at 5.2 or later
  // unless it was used before.
  if (now >= dashInputStartTime + inputHoldTime) dashInput = false;
  RawmovementInput = joystick ? glm::vec2(joystick->Horizontal(), joystick->Vertical()) : glm::vec2(0.0f);
  // The button handlers read these two results and not the clock, so a cooldown's end counts from
  // the first Update after it.
  isJumpOver = now > JumpCD;
  isSkillOver = now > SkillCD;
}

// Has to succeed before Mana or ChargeMana is called, as both follow these pointers unchecked.
bool PlayerInputHandler::HasAttributes() const {
  if (damageReceiver && damageReceiver->baseStats) return true;
  engine::log::Error("PlayerInputHandler on '{}' has no damage receiver with attributes; the button is ignored",
                     name());
  return false;
}

float PlayerInputHandler::Mana() const {
  return damageReceiver->baseStats->Attribute(attr::kBase, attr::kMP).CurrentValue();
}

void PlayerInputHandler::ChargeMana() {
  // The cost is itself an attribute, read at the moment of use, so changes to it apply to the next
  // charge.
  damageReceiver->DecreaseAttribute(damageReceiver->baseStats->Attribute(attr::kBase, attr::kManaCost).CurrentValue(),
                                    attr::kBase, attr::kMP);
}

void PlayerInputHandler::OnprimaryAttackInputDown() { AttackInputs[primary] = true; }
void PlayerInputHandler::OnprimaryAttackInputUp() { AttackInputs[primary] = false; }

void PlayerInputHandler::OnprimarySkillInputDown() {
  // The order matters: HasAttributes stops the test before Mana would follow a missing pointer.
  // Only a mana of exactly 0 refuses; with 1 left and a cost of 5 the skill still starts.
  if (!HasAttributes() || Mana() == 0 || !isSkillOver) return;
  SkillCD = engine::Time::time() + damageReceiver->baseStats->Attribute(attr::kBase, attr::kSkillCD).CurrentValue();
  ChargeMana();
  AttackInputs[skill] = true;
}
void PlayerInputHandler::OnprimarySkillInputUp() { AttackInputs[skill] = false; }

// Shares the skill's cooldown attribute but keeps its own end time. With a maximum of 6 lowered to
// 4, at time 10 the skill would be ready after 14 and the back jump after 16.
void PlayerInputHandler::OnBackJumpDown() {
  if (!HasAttributes() || Mana() == 0 || !isJumpOver) return;
  ChargeMana();
  backJumpInput = true;
  // The back jump waits for the cooldown's full value, whatever has lowered its current one.
  JumpCD = engine::Time::time() + damageReceiver->baseStats->Attribute(attr::kBase, attr::kSkillCD).MaxValue;
}

void PlayerInputHandler::OnDashInputDown() {
  dashInput = true;
  dashInputStop = false;
  // Each press restarts the hold window that Update checks.
  dashInputStartTime = engine::Time::time();
}
// Releasing only marks the stop; the request itself stays until it is used or times out.
void PlayerInputHandler::OnDashInputUp() { dashInputStop = true; }

void PlayerInputHandler::OnprimaryAttackInput(const engine::ActionContext& context) {
  // Other phases change nothing, so the flag stays set for as long as the button is held.
  if (context.started()) AttackInputs[primary] = true;
  if (context.cancelled()) AttackInputs[primary] = false;
}

void PlayerInputHandler::OnSecondaryAttackInput(const engine::ActionContext& context) {
  if (context.started()) AttackInputs[secondary] = true;
  if (context.cancelled()) AttackInputs[secondary] = false;
}

void PlayerInputHandler::OnprimarySkillInput(const engine::ActionContext& context) {
  if (context.started()) AttackInputs[skill] = true;
  if (context.cancelled()) AttackInputs[skill] = false;
}

void PlayerInputHandler::OnBackJump(const engine::ActionContext& context) {
  if (context.started()) {
    const float x = RawmovementInput.x;
    const bool facingRight = move && move->FaceingDirection >= 1;
    // A centred stick counts as pointing away on both sides. Facing right, x = 0 or -0.5 asks for
    // a back jump and x = 0.5 for a dash. Without a movement component the player is taken to face
    // left.
    const bool pointsAway = facingRight ? x <= 0 : x >= 0;
    if (pointsAway)
      backJumpInput = true;
    else
      dashInput = true;  // the stick points the way the player faces: a dash request, hold window unchanged
  }
  if (context.cancelled()) dashInputStop = true;
}

// Empty because Update takes the movement from the joystick.
void PlayerInputHandler::OnMoveInput(const engine::ActionContext& /*context*/) {}

void PlayerInputHandler::OnDashInput(const engine::ActionContext& context) {
  if (context.started()) OnDashInputDown();
  if (context.cancelled()) dashInputStop = true;
}

void PlayerInputHandler::OnDashDirectionInput(const engine::ActionContext& context) {
  RawDashDirectionInput = context.ReadVector2();
  const float length = glm::length(RawDashDirectionInput);
  // The threshold avoids dividing by zero when the stick is centred. Scaling to unit length first
  // makes the result depend on the angle alone: (0.5, 0.5) becomes about (0.71, 0.71) and rounds
  // to (1, 1), while (1, 0.2) rounds to (1, 0).
  const glm::vec2 unit = length > 1e-5f ? RawDashDirectionInput / length : glm::vec2(0.0f);
  // Nearest integer with halves to the even neighbour (the default rounding mode).
  DashDirectionInput = glm::ivec2(static_cast<int>(std::nearbyint(unit.x)), static_cast<int>(std::nearbyint(unit.y)));
}

void PlayerInputHandler::OnAttackInput(const engine::ActionContext& context) {
  // Release does not clear this one; it waits for UseAttackInput.
  if (context.started()) attackInput = true;
}

void PlayerInputHandler::ListenToActions(bool on) {
  listenToActions = on;
  // Removing first keeps a repeated call with true from subscribing every handler twice. On a
  // disabled component only the flag changes, and OnEnable subscribes later.
  Unsubscribe();
  if (on && isActiveAndEnabled()) Subscribe();
}

void PlayerInputHandler::OnEnable() {
  if (listenToActions) Subscribe();
}

void PlayerInputHandler::OnDisable() { Unsubscribe(); }

void PlayerInputHandler::Subscribe() {
  using Handler = void (PlayerInputHandler::*)(const engine::ActionContext&);
  const std::pair<const char*, Handler> bindings[] = {
      {"PrimaryAttack", &PlayerInputHandler::OnprimaryAttackInput},
      {"SecondaryAttack", &PlayerInputHandler::OnSecondaryAttackInput},
      {"PrimarySkill", &PlayerInputHandler::OnprimarySkillInput},
      {"BackJump", &PlayerInputHandler::OnBackJump},
      {"Move", &PlayerInputHandler::OnMoveInput},
      {"Dash", &PlayerInputHandler::OnDashInput},
      {"DashDirection", &PlayerInputHandler::OnDashDirectionInput},
      {"Attack", &PlayerInputHandler::OnAttackInput},
  };
  for (const auto& [name, handler] : bindings) {
    engine::InputAction* action = engine::Input::Action(name);
    // An action the map lacks is skipped, and the others still work.
    if (!action) continue;
    // The handler pointer is copied into the lambda, which outlives the local table. Keeping the
    // subscription in the vector lets Unsubscribe end them all at once.
    actionSubs_.push_back(
        action->Subscribe(*this, [this, h = handler](const engine::ActionContext& c) { (this->*h)(c); }));
  }
}

void PlayerInputHandler::Unsubscribe() { actionSubs_.clear(); }

const engine::OperationTable* PlayerInputHandler::Operations() const {
  using H = PlayerInputHandler;
  // Only operations without arguments are listed; the action callbacks need a context and are
  // reached through Subscribe.
  static const auto table = engine::OperationTable(engine::Component::Operations())
                                .Add("OnprimaryAttackInputDown", &H::OnprimaryAttackInputDown)
                                .Add("OnprimaryAttackInputUp", &H::OnprimaryAttackInputUp)
                                .Add("OnprimarySkillInputDown", &H::OnprimarySkillInputDown)
                                .Add("OnprimarySkillInputUp", &H::OnprimarySkillInputUp)
                                .Add("OnBackJumpDown", &H::OnBackJumpDown)
                                .Add("OnDashInputDown", &H::OnDashInputDown)
                                .Add("OnDashInputUp", &H::OnDashInputUp)
                                .Add("UseBackJumpInput", &H::UseBackJumpInput)
                                .Add("UseDashInput", &H::UseDashInput)
                                .Add("UseAttackInput", &H::UseAttackInput);
  return &table;
}

// Reads the stick at the moment of the call, whereas MovementInput returns the copy from the last
// Update.
glm::vec2 PlayerInputHandler::JoystickDirection() const { return joystick ? joystick->Direction() : glm::vec2(0.0f); }
