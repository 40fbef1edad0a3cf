#pragma once
// SafeArea: an element that fills its parent less the screen's safe-area insets (a phone's notch, rounded
// corners and gesture bar) and a margin of its own, so the touch controls inside it stay where thumbs reach them.
#include "engine/object/component.h"

namespace engine {

class SafeArea : public Component {
 public:
  /// Kept free on every side on top of the screen's insets, in canvas units (fingers need room at the edge).
  float margin = 0.0f;
  /// Lays the element out for the current insets (also each frame, as a phone turns or a bar appears).
  void Fit();

 protected:
  void OnEnable() override { Fit(); }
  void Update() override { Fit(); }
};

}  // namespace engine
