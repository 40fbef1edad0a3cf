#pragma once
// Speech bubbles where a player can read them. A bubble hangs above its speaker when there is room; near the
// HUD's controls or the screen's edge it slides sideways, or goes below the speaker, or beside it, whichever
// first leaves it whole on the screen and clear of the HUD and of the player.
#include <vector>

#include <glm/glm.hpp>

#include "engine/object/component.h"

/// On a bubble's panel (a world-space element whose pivot is its anchor, a child of the bubble's canvas
/// object that hangs `above` world units over the speaker's feet). Places the panel each frame it shows.
class BubblePlacement : public engine::Component {
 public:
  /// Height of the bubble's canvas object over the speaker's feet, world units.
  float above = 1.9f;
  /// Half the speaker's width and the gap kept below its feet, world units (for the side and low places).
  float halfWidth = 0.55f;
  float belowFeet = 0.35f;

 protected:
  void Update() override;
};

/// What the screen-space canvases draw, as screen rectangles (x, y top-left, +y down): every shown element of
/// up to a quarter of the screen (a full-screen fade, a backdrop or an open panel is no place a bubble could
/// keep clear of). Touch areas that draw nothing are left out.
std::vector<glm::vec4> HudRectangles();
