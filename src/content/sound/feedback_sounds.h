#pragma once
// The sounds the rules leave to the game's feel: gold and items coming in, purchases, potions drunk, keys
// spent on chests, and the UI's buttons. One listener per scene hears the player's purse and the buttons.
#include <map>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/object/component.h"
#include "engine/object/object.h"

namespace engine {
class Button;
}
class BaseStats;

/// The game's own synthesized feedback clips, by name: "ui_click", "coin_pickup", "item_pickup",
/// "purchase", "potion_drink", "key_turn". nullptr for any other name.
engine::AudioClipPtr FeedbackSound(const std::string& name);
/// Every name FeedbackSound knows.
std::vector<std::string> FeedbackSoundNames();

/// Watches the "GameData" purse and the scene's buttons and plays the feedback clips. Combat buttons (attack,
/// skill, back jump), whose sound is the attack's own, stay silent.
class FeedbackSounds : public engine::Component {
 protected:
  void Update() override;

 private:
  void HearPurse();
  void HearButtons();

  engine::Ref<BaseStats> stats_;
  std::vector<float> last_;  // the item counters last frame
  int settled_ = 0;          // frames to let the scene load its saves before changes count
  float nextButtonScan_ = 0.0f;
  std::vector<engine::Ref<engine::Button>> heard_;  // buttons that click already
};

/// The object that carries FeedbackSounds (call once per scene).
void BuildFeedbackSounds();
