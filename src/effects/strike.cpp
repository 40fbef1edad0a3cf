#include "effects/strike.h"

#include "core/damageable.h"
#include "engine/game_object.h"

void StrikeTarget(engine::GameObject& target, float damage, glm::vec2 knockbackAngle, float knockbackStrength,
                  int direction) {
  if (auto* damageable = target.GetComponent<IDamageable>()) damageable->DecreaseAttribute(damage, 0, 0);
  if (auto* knockable = target.GetComponent<IKnockBackAble>())
    knockable->KnockBack(knockbackAngle, knockbackStrength, direction);
}
