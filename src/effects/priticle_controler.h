#pragma once
// PriticleControler: an effect that removes itself when its animation says it is over.
#include "engine/object/component.h"

class PriticleControler : public engine::Component {
 public:
  /// Removes the effect's object (the last event of its animation).
  void FinishAnim();

  const engine::OperationTable* Operations() const override;
};
