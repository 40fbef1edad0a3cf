#pragma once
// DeathAtt: the revive record, saved as "/playerDeathData.json".
#include <vector>

#include "engine/object/component.h"
#include "engine/data/json_fields.h"

class DeathAtt : public engine::Component {
 public:
  /// Only element 0 is used: 1 = a free revive is available, 0 = none.
  std::vector<float> aliveNum{1.0f};
  /// False while the player is dead.
  bool isAlive = true;

  template <class V>
  void Fields(V& v) {
    // The game reads element 0, so a file with an empty list is refused.
    v("aliveNum", aliveNum, engine::json::ListSize{1});
    v("isAlive", isAlive);
  }
};
