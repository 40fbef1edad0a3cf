#pragma once
// LastTime: the dungeon's run timer. One second comes off for every second of game time (so it waits while
// the game is paused) and none while a scene change runs; at 0 the game goes back to the hub without counting
// the floor and without saving.
#include "engine/component.h"
#include "engine/object.h"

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

  /// Ticks the countdown (in the dungeon only) and sends the player home when it has run out.
  void Timing();

 protected:
  void OnStart() override;
  void Update() override;

 private:
  bool expired_ = false;
};
