/*
 * Destroys the effect's object through FinishAnim, which the operation table offers by name beside
 * the base component's operations.
 */
#include "effects/priticle_controler.h"

#include "engine/object/api.h"

void PriticleControler::FinishAnim() { engine::Destroy(&gameObject()); }

const engine::OperationTable* PriticleControler::Operations() const {
  static const auto table =
      engine::OperationTable(Component::Operations()).Add("FinishAnim", &PriticleControler::FinishAnim);
  return &table;
}
