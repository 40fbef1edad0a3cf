#pragma once
// AgreePrivacyAtt: the privacy consent record, saved as "/playerPrivacyData.json".
#include "engine/object/component.h"

class AgreePrivacyAtt : public engine::Component {
 public:
  /// True once the player has accepted the privacy terms.
  bool isAgree = false;

  template <class V>
  void Fields(V& v) {
    v("isAgree", isAgree);
  }
};
