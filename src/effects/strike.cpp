/*
 * Applies one hit to one object, looking up the damage and knockback interfaces separately, so a
 * target with only one of them still gets that part.
 */
#include "effects/strike.h"

#include "core/base_stats.h"
#include "core/damageable.h"
#include "engine/object/game_object.h"

bool StrikeTarget(engine::GameObject& target, float damage, glm::vec2 knockbackAngle, float knockbackStrength,
                  int direction) {
  auto* damageable = target.GetComponent<IDamageable>();
  if (damageable) damageable->DecreaseAttribute(damage, attr::kBase, attr::kHP);
  if (auto* knockable = target.GetComponent<IKnockBackAble>())
    knockable->KnockBack(knockbackAngle, knockbackStrength, direction);
  return damageable != nullptr;
}
