#include "content/sound/feedback_sounds.h"

#include <algorithm>
#include <set>
#include <string_view>

#include "core/base_stats.h"
#include "core/scene_records.h"
#include "engine/object/api.h"
#include "engine/audio/audio.h"
#include "engine/audio/synth.h"
#include "engine/object/engine.h"
#include "engine/object/time.h"
#include "engine/ui/button.h"

namespace {
using engine::synth::Envelope;
using engine::synth::Tone;
using engine::synth::Voice;
using engine::synth::Wave;

engine::AudioClipPtr Build(const std::string& name) {
  constexpr Envelope kPluck{0.002f, 0.03f, 0.4f, 0.05f};
  if (name == "ui_click")  // a dry tick
    return engine::synth::Make(name, {Tone(Wave::Square, 1400, 900, 0.025f, 0.22f, 0, {0.001f, 0.01f, 0.3f, 0.02f}),
                                      Tone(Wave::Noise, 6000, 3000, 0.01f, 0.12f)});
  if (name == "coin_pickup") return engine::synth::Coin(name);
  if (name == "item_pickup")  // a rising glint
    return engine::synth::Make(name, {Tone(Wave::Triangle, 660, 1320, 0.12f, 0.35f, 0, kPluck),
                                      Tone(Wave::Sine, 1980, 1980, 0.1f, 0.15f, 0.08f, kPluck)});
  if (name == "purchase")  // three notes up and a bright sparkle: money well spent
    return engine::synth::Make(name, {Tone(Wave::Square, 523, 523, 0.06f, 0.22f, 0.0f, kPluck),
                                      Tone(Wave::Square, 659, 659, 0.06f, 0.22f, 0.07f, kPluck),
                                      Tone(Wave::Square, 784, 784, 0.14f, 0.22f, 0.14f, kPluck),
                                      Tone(Wave::Noise, 9000, 5000, 0.12f, 0.12f, 0.14f, kPluck)});
  if (name == "potion_drink")  // three gulps, each falling
    return engine::synth::Make(name, {Tone(Wave::Sine, 520, 260, 0.08f, 0.4f, 0.0f, kPluck),
                                      Tone(Wave::Sine, 480, 240, 0.08f, 0.4f, 0.12f, kPluck),
                                      Tone(Wave::Sine, 560, 300, 0.1f, 0.4f, 0.24f, kPluck)});
  if (name == "key_turn")  // a metal click and the lock giving way
    return engine::synth::Make(name, {Tone(Wave::Noise, 5000, 2500, 0.03f, 0.35f, 0, {0.001f, 0.01f, 0.3f, 0.02f}),
                                      Tone(Wave::Square, 300, 180, 0.05f, 0.2f, 0.05f, kPluck),
                                      Tone(Wave::Triangle, 1760, 2093, 0.15f, 0.2f, 0.1f, kPluck)});
  return nullptr;
}

// The item list: 0..3 potions, 4 and 5 keys, 7 gold (Part of the shared attribute vocabulary).
constexpr int kGold = 7;
constexpr int kCounters = 8;
// Buttons whose press is an attack: they already sound through the weapon.
const std::set<std::string_view> kCombatButtons = {"AttackButton", "SkillButton", "BackJumpButton"};

void Play(const char* name, float volume = 0.7f) {
  engine::Engine::Get().service<engine::Audio>().PlayClip(FeedbackSound(name), volume);
}

}  // namespace

std::vector<std::string> FeedbackSoundNames() {
  return {"ui_click", "coin_pickup", "item_pickup", "purchase", "potion_drink", "key_turn"};
}

engine::AudioClipPtr FeedbackSound(const std::string& name) {
  static std::map<std::string, engine::AudioClipPtr> clips;
  auto it = clips.find(name);
  if (it == clips.end()) it = clips.emplace(name, Build(name)).first;
  return it->second;
}

void FeedbackSounds::Update() {
  HearPurse();
  HearButtons();
}

void FeedbackSounds::HearPurse() {
  if (!stats_) stats_ = PlayerStats();
  const BaseStats* stats = stats_.get();
  if (!stats || stats->ItemAttribute.size() < kCounters) return;
  std::vector<float> now(kCounters);
  for (int i = 0; i < kCounters; ++i) now[i] = stats->ItemAttribute[static_cast<std::size_t>(i)].currentValue;
  // The first frames load the saves: what changes then is not the player's doing.
  if (settled_ < 2 || last_.size() != now.size()) {
    ++settled_;
    last_ = now;
    return;
  }
  const float goldChange = now[kGold] - last_[kGold];
  bool potionDown = false, potionUp = false, keyDown = false, keyUp = false;
  for (int i = 0; i < 4; ++i) {
    potionDown = potionDown || now[i] < last_[i];
    potionUp = potionUp || now[i] > last_[i];
  }
  for (int i = 4; i < 6; ++i) {
    keyDown = keyDown || now[i] < last_[i];
    keyUp = keyUp || now[i] > last_[i];
  }
  last_ = now;
  // One sound a frame, the one that says most: paying beats what the payment bought.
  if (goldChange < 0.0f)
    Play("purchase");
  else if (keyDown)
    Play("key_turn");
  else if (potionDown)
    Play("potion_drink");
  else if (goldChange > 0.0f)
    Play("coin_pickup", 0.6f);
  else if (potionUp || keyUp)
    Play("item_pickup");
}

void FeedbackSounds::HearButtons() {
  // Buttons come and go with panels and bubbles: look again a few times a second, paused or not.
  const float now = engine::Time::unscaledTime();
  if (now < nextButtonScan_) return;
  nextButtonScan_ = now + 0.25f;
  std::erase_if(heard_, [](const engine::Ref<engine::Button>& b) { return !b; });
  for (engine::GameObject* go : engine::Engine::Get().scene().AllObjects()) {
    engine::Button* button = go->GetComponent<engine::Button>();
    if (!button || kCombatButtons.count(go->name())) continue;
    if (std::any_of(heard_.begin(), heard_.end(), [&](const auto& b) { return b.get() == button; })) continue;
    heard_.emplace_back(button);
    // On the press, as a finger feels it; the click handlers are the rules' own (some count them).
    button->onPress.AddListener([] { Play("ui_click", 0.5f); });
  }
}

void BuildFeedbackSounds() { engine::CreateGameObject("FeedbackSounds")->AddComponent<FeedbackSounds>(); }
