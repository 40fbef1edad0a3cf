#pragma once
// ChangeScene (on the scene-change trigger, tagged "changeScene"): walks the player between the hub and the
// dungeon with a fade to black, counts a floor when the dungeon is left through its exit, and watches the
// player's health: at 0 the screen fades and the game goes back to the hub with the player marked dead.
//
// Two cases the rules alone would get wrong are settled here:
// - HP reaching 0 while the exit's fade runs: the exit wins. The player stood on it, so the floor counts and
//   the free revive comes back; the death watch stands aside until the change is over.
// - A scene that starts with HP 0 in the player's file (written by such a fade, or by an old save) would run
//   the death watch at once and reload the hub on every start. The attributes are refilled at the start
//   instead; whether the player lies dead is the death record's business alone.
// - A change or a death during the fade-in: the fade-in stops, so the two fades do not hold the overlay
//   half dark between them and the scene never changes.
// - The scene left another way while a change fades (a new game from the menu, continuing from the save): the
//   change stands aside from that frame on, so it cannot write the old attributes over a wiped save.
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/object/component.h"
#include "engine/object/object.h"

namespace engine {
class AudioSource;
class Collider2D;
class Image;
}  // namespace engine
class BaseStats;
class DataSaveManager;
class DeathAtt;

class ChangeScene : public engine::Component {
 public:
  engine::Ref<DeathAtt> deathAtt;
  engine::Ref<DataSaveManager> dataSave;
  /// The player's attributes (tag "GameData").
  engine::Ref<BaseStats> baseStats;
  /// Fade rate: the fraction of the remaining distance covered per second of frame time.
  float fadeSpeed = 1.5f;
  /// The fade-in is running.
  bool sceneStarting = true;
  /// The full-screen black overlay.
  engine::Ref<engine::Image> backImage;
  /// This object's collider; its bounds give the trigger box.
  engine::Ref<engine::Collider2D> changeCol;
  /// The player's physics layer, as a mask.
  int whatIsPlayer = 1 << 10;
  engine::AudioClipPtr HomeAudioClip;
  engine::AudioClipPtr DunAudioClip;
  engine::Ref<engine::AudioSource> backAudioSource;
  /// The active scene's name, taken before the first frame.
  std::string scene;
  /// A scene change has begun (the run timer pauses while it runs).
  bool isChange = false;
  /// The exit is shut (a boss still guards it): stepping on it starts no change; the death watch goes on.
  bool exitShut = false;

  /// The fade-in; ends at alpha 0.05 with the overlay cleared and disabled.
  void StartScene();
  /// Fades out; at alpha 0.95 loads the other scene (leaving the dungeon counts the floor and restores the free
  /// revive). Saves the player's attributes on every call, so on every frame of the fade.
  void ChangeSe();
  void FadeToBlack();
  void FadeToClear();
  /// The item counters as the scene began (after the save was read), for telling what a death loses.
  const std::vector<float>& itemsAtStart() const { return itemsAtStart_; }

  const engine::OperationTable* Operations() const override;

 protected:
  void OnStart() override;
  void Update() override;

 private:
  float OverlayAlpha() const;
  void WatchDeath();
  /// Requests a scene once; the fade keeps running until the load happens at the end of the frame.
  void Load(const std::string& name);
  bool loadRequested_ = false;
  std::vector<float> itemsAtStart_;
  bool deathTold_ = false;
};
