// The sound content as shipped: every clip name the data files give resolves to a synthesized sound, every
// fighter and trap has its sounds, and the purse and the buttons are heard.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/sound/feedback_sounds.h"
#include "core/base_stats.h"
#include "core/damage_receiver.h"
#include "effects/peickle.h"
#include "effects/wall_bow.h"
#include "enemies/enemy_sounds.h"
#include "engine/audio/audio.h"
#include "engine/data/files.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/widgets.h"
#include "support/engine_fixture.h"
#include "weapons/weapon_sounds.h"

namespace {

// Runs three checks over the sound content with an audio service that records what is played. The
// first walks the JSON files under the data folder, collects clip names with ClipNames, looks each
// one up among the weapon or the enemy sounds and measures its samples. The second instantiates
// templates and inspects the clips they carry. The third builds a purse and two buttons by hand,
// changes one amount per frame and reads the recorder, which is cleared between steps so that each
// step is judged alone.
class SoundContent : public testing_support::EngineTest {
 protected:
  // The pointer is dereferenced directly, so these tests need an audio service that has a
  // recorder.
  engine::AudioRecorder& recorder() { return *eng().service<engine::Audio>().recorder(); }
};

/// Every value of a key ending in "Clip" or named "audioClip" in a JSON document, with the key's path.
void ClipNames(const nlohmann::json& j, const std::string& path,
               std::vector<std::pair<std::string, std::string>>& out) {
  // Strings under a clip key are collected here, and the recursion then enters every member, so
  // clip keys are found at any depth. A plain value matches neither branch and ends the recursion.
  if (j.is_object()) {
    for (auto it = j.begin(); it != j.end(); ++it) {
      const std::string& key = it.key();
      // The size test must come first: for a key shorter than four characters the unsigned
      // subtraction wraps round and compare throws. The match is case-sensitive, so "audioClip"
      // counts and "clip" does not.
      const bool clip = key.size() >= 4 && key.compare(key.size() - 4, 4, "Clip") == 0;
      if (clip && it->is_string()) out.emplace_back(path + "." + key, it->get<std::string>());
      if (clip && it->is_array())
        for (const auto& n : *it)
          if (n.is_string()) out.emplace_back(path + "." + key, n.get<std::string>());
      // For a clip key holding an array this visits the same strings again, but bare strings in an
      // array add nothing, so no name is entered twice.
      ClipNames(*it, path + "." + key, out);
    }
  } else if (j.is_array()) {
    // Elements keep the array's own path without an index, so a failure names the field but not
    // the element.
    for (const auto& e : j) ClipNames(e, path, out);
  }
}

TEST_F(SoundContent, EveryClipNameInTheDataResolvesToASound) {
  std::vector<std::pair<std::string, std::string>> names;
  const std::filesystem::path data = engine::files::AssetPath("data");
  for (const auto& entry : std::filesystem::recursive_directory_iterator(data)) {
    if (entry.path().extension() != ".json") continue;
    std::ifstream in(entry.path());
    // The false argument turns parse exceptions off; a malformed file gives a discarded value,
    // which the next line reports together with its path.
    const auto doc = nlohmann::json::parse(in, nullptr, false);
    ASSERT_FALSE(doc.is_discarded()) << entry.path();
    ClipNames(doc, std::filesystem::relative(entry.path(), data).string(), names);
  }
  // Without a lower bound, a renamed key would shorten the list and the loop below would pass with
  // little or nothing to check.
  ASSERT_GE(names.size(), 30u);  // six enemy kinds' states and ten weapons' attacks
  for (const auto& [where, name] : names) {
    // A result of 0 means the relative path begins with that folder; a match further on, or none,
    // sends the name to the enemy sounds.
    const bool weapon = where.find("weapons/") == 0;
    const engine::AudioClipPtr clip = weapon ? WeaponSounds::Find(name) : EnemySound(name);
    ASSERT_TRUE(clip) << where << " names " << name << ", which no sound answers to";
    EXPECT_GT(clip->length(), 0.0f) << name;
    // The peak is the largest absolute sample, so negative swings count too: samples of 0.02 and
    // -0.3 give 0.3, well over the 0.05 asked for.
    float peak = 0;
    for (float s : clip->samples()) peak = std::max(peak, std::abs(s));
    EXPECT_GT(peak, 0.05f) << name << " is silent";
  }
}

TEST_F(SoundContent, FightersHaveHitSoundsAndTrapsTheirOwn) {
  struct Case {
    const char* templateName;
    bool hit;   // a damage receiver with a hit sound
    bool trap;  // a trap's own source with a clip
  };
  const Case cases[] = {
      {"Player", true, false},        {"enemy_charger", true, false}, {"enemy_caster", true, false},
      {"enemy_warlock", true, false}, {"enemy_guard", true, false},   {"enemy_healer", true, false},
      {"enemy_drainer", true, false}, {"SpikeTrap", false, true},     {"WallArrow", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.templateName);
    engine::GameObject* go = engine::Instantiate(c.templateName, {0.0f, 0.0f, 0.0f});
    ASSERT_NE(go, nullptr);
    if (c.hit) {
      const DamageReceiver* receiver = go->GetComponentInChildren<DamageReceiver>(true);
      ASSERT_NE(receiver, nullptr);
      // An empty list has to fail here, because the loop after it would then check nothing.
      ASSERT_FALSE(receiver->audioClip.empty());
      for (const auto& clip : receiver->audioClip) EXPECT_TRUE(clip);
    }
    if (c.trap) {
      const engine::AudioSource* source = nullptr;
      // With neither trap component on the object, source stays null and the assertion stops the
      // test before clip() is called on it.
      if (const auto* spikes = go->GetComponent<Peickle>()) source = spikes->source.get();
      if (const auto* arrow = go->GetComponent<Wall_Bow>()) source = arrow->source.get();
      ASSERT_NE(source, nullptr);
      EXPECT_TRUE(source->clip());
    }
    engine::Destroy(go);
    eng().RunFrame();
  }
}

TEST_F(SoundContent, ThePurseAndTheButtonsAreHeard) {
  engine::GameObject* data = engine::CreateGameObject("GameData");
  data->SetTag("GameData");
  auto* stats = data->AddComponent<BaseStats>();
  // Nine entries make the highest index used below, 7, valid. The steps write currentValue
  // directly, so nothing clamps the gold: 5 + 12 = 17, then 17 - 30 = -13.
  for (int i = 0; i < 9; ++i) stats->ItemAttribute.emplace_back("item", 1000, 5);
  BuildFeedbackSounds();
  engine::Canvas* canvas = engine::MakeCanvas("HUD");
  engine::Button* menu = engine::MakeButton(canvas->transform(), "MenuButton", "菜单", engine::UiPlace::Fill());
  engine::Button* attack = engine::MakeButton(canvas->transform(), "AttackButton", "攻击", engine::UiPlace::Fill());
  eng().RunFrames(30);  // settled, buttons found
  recorder().Clear();

  struct Step {
    const char* label;
    int index;
    float change;
    const char* heard;
  };
  // The sound depends on the index as well as the sign: drops at 7, 0 and 4 each have their own,
  // while rises at 2 and 5 share one.
  const Step steps[] = {
      {"gold picked up", 7, 12.0f, "coin_pickup"}, {"gold paid", 7, -30.0f, "purchase"},
      {"a potion found", 2, 1.0f, "item_pickup"},  {"a potion drunk", 0, -1.0f, "potion_drink"},
      {"a key spent", 4, -1.0f, "key_turn"},       {"a key found", 5, 1.0f, "item_pickup"},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.label);
    stats->ItemAttribute[static_cast<std::size_t>(s.index)].currentValue += s.change;
    eng().RunFrame();
    // Exactly one play is asked for, so a doubled sound fails as well as a missing one, and the
    // index below is valid.
    ASSERT_EQ(recorder().plays().size(), 1u);
    EXPECT_EQ(recorder().plays()[0].clip, s.heard);
    recorder().Clear();
  }
  eng().RunFrames(5);  // nothing changes, nothing is heard
  EXPECT_TRUE(recorder().plays().empty());

  // Pressed as a finger, a shortcut key or the menu's focus presses them.
  menu->OnPointerDown({});
  menu->OnPointerUp({}, true);
  attack->OnPointerDown({});  // an attack sounds through the weapon, not the UI
  attack->OnPointerUp({}, true);
  // Two buttons were pressed but one click is expected, so this count covers both the menu's sound
  // and the attack button's silence.
  EXPECT_EQ(recorder().Count("ui_click"), 1);
  for (const std::string& name : FeedbackSoundNames()) EXPECT_TRUE(FeedbackSound(name)) << name;
}

}  // namespace
