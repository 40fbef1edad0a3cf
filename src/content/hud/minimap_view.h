#pragma once
// The map's two forms from one camera: in the corner it follows the player close enough to read the rooms
// around; opened full screen it shows the whole floor at once, with the player's dot where the player is.
#include "engine/object/component.h"
#include "engine/object/object.h"

namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine

/// On the map camera's object.
class MinimapView : public engine::Component {
 public:
  engine::Ref<engine::GameObject> player;
  /// The full-screen form (shown while the map is open) and the player's dot on it.
  engine::Ref<engine::GameObject> fullForm;
  engine::Ref<engine::RectTransform> fullDot;
  /// Side of the full map image in canvas units.
  float fullSize = 620.0f;
  /// Half the height the corner form shows, in world units.
  float cornerHalfHeight = 14.0f;

 protected:
  void Update() override;

 private:
  bool whole_ = false;
};
