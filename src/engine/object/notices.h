#pragma once
// Notices: short messages for the player ("the save was kept aside as …", "time ran out: …"), shown one at a
// time for a few seconds each, and each once. The queue belongs to the engine, not to a scene, so a notice
// posted just before a scene load is still shown in the next scene.
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object/service.h"

namespace engine {

class Notices : public Service {
 public:
  /// Real (unscaled) seconds a notice stays on screen: the pause menu does not hold it there.
  static constexpr float kShowSeconds = 4.0f;

  /// The running engine's notices.
  static Notices& Get();
  /// Queues `text` behind the notices already waiting. A text that is already showing or waiting is not queued
  /// again, so a message posted every frame of a fade shows once. Empty texts are ignored.
  void Post(std::string text);
  /// The notice on screen now, or an empty text when there is none.
  const std::string& Current() const;
  /// Seconds the current notice has left on screen (0 when there is none).
  float timeLeft() const { return current_.empty() ? 0.0f : kShowSeconds - shown_; }
  /// Every notice queued since the engine started, in order (what tests read).
  const std::vector<std::string>& posted() const { return posted_; }

  /// Moves on to the next notice once the current one has been on screen long enough.
  void LateFrame(float dt) override;

 private:
  void Advance(float seconds);
  std::string current_;
  float shown_ = 0.0f;
  std::deque<std::string> waiting_;
  std::vector<std::string> posted_;
};

}  // namespace engine
