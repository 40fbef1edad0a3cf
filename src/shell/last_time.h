#pragma once
// LastTime: the dungeon's run timer. One second comes off for every second of game time (so it waits while
// the game is paused) and none while a scene change runs; at 0 the game goes back to the hub without counting
// the floor and without saving. In the last seconds the label turns red and pulses and a notice says what is at
// stake; at the end a notice says what the floor's findings were that are not kept.
#include <glm/glm.hpp>

#include "engine/object/component.h"
#include "engine/object/object.h"

namespace engine {
class Text;
}
class ChangeScene;
class DataSaveManager;

class LastTime : public engine::Component {
 public:
  /// The countdown label.
  engine::Ref<engine::Text> lastTime;
  engine::Ref<DataSaveManager> dataSave;
  engine::Ref<ChangeScene> changeScene;
  /// Seconds left.
  float lastTimeNum = 300.0f;
  /// Game time of the next tick.
  float nextTime = 1.0f;
  /// From this many seconds left the countdown warns.
  float warnSeconds = 10.0f;
  /// The label's colour while it warns (it pulses toward white on each tick).
  glm::vec4 warnColor{1.0f, 0.28f, 0.22f, 1.0f};

  /// Ticks the countdown (in the dungeon only) and sends the player home when it has run out.
  void Timing();

 protected:
  void OnStart() override;
  void Update() override;

 private:
  void ShowLabel();
  /// The notice of what the floor's findings were, before the save is read back over them.
  void TellWhatIsLost();
  bool expired_ = false;
  bool warned_ = false;
  glm::vec4 calmColor_{1.0f};
  int calmSize_ = 0;
};
