#pragma once
// DidDelAtt: the best-floor record, saved as "/playerFloorData.json".
#include <vector>

#include "engine/object/component.h"
#include "engine/data/json_fields.h"

class DidDelAtt : public engine::Component {
 public:
  /// Only element 0 is used: the highest floor value ever reached.
  std::vector<float> floorNum{0.0f};

  template <class V>
  void Fields(V& v) {
    // The game reads element 0, so a file with an empty list is refused.
    v("floorNum", floorNum, engine::json::ListSize{1});
  }
};
