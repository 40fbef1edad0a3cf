#pragma once
// DamageReceiver: the entity's IDamageable. Damage and healing with floating numbers, the hit sound and hit
// particles, defence, periodic regeneration, and the general attribute edits that pickups and shops use.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "core/core_component.h"
#include "core/interfaces.h"
#include "engine/audio/audio_clip.h"
#include "engine/object/game_object.h"
#include "engine/object/object.h"

namespace engine {
class AudioSource;
class Scene;
class Text;
class Transform;
}  // namespace engine
class BaseStats;
class CoreStats;
class ParticleManager;

class DamageReceiver : public CoreComponent, public IDamageable {
 public:
  /// Hit particles (template name), spawned on HP damage.
  std::string damageParticles;
  /// The entity's floating-number canvas: shown on every number, hidden CanvasShowTime after the last one.
  engine::Ref<engine::GameObject> CanvasObj;
  float CanvasShowTime = 1.0f;
  /// Regeneration period, seconds.
  float refTime = 2.0f;
  /// Hit sounds; one is chosen at random on creation.
  std::vector<engine::AudioClipPtr> audioClip;
  /// One floating number (template name; a text label inside).
  std::string numberTemplate;
  /// Where a floating number appears relative to the entity.
  glm::vec3 offset{0.0f};
  /// Parent of the floating numbers (held through its object).
  engine::Ref<engine::GameObject> canvasTransform;
  /// The entity's attributes, found on creation; other systems reach them through this field.
  engine::Ref<BaseStats> baseStats;
  engine::Ref<ParticleManager> particleManager;
  /// Game time of the next regeneration tick.
  float nowTime = 0.0f;
  engine::Ref<engine::AudioSource> audioSource;
  /// The scene active on creation (regeneration never runs in "Home").
  const engine::Scene* scene = nullptr;
  /// Colours of the floating numbers. Content gives the player's losses a colour of their own, so that damage
  /// taken and damage dealt read apart, and a mana colour that stands out on a dark floor.
  struct NumberColours {
    glm::vec4 hpLoss{1.0f, 0.0f, 0.0f, 1.0f};
    glm::vec4 hpGain{0.0f, 1.0f, 0.0f, 1.0f};
    glm::vec4 mp{0.0f, 0.0f, 1.0f, 1.0f};
  };
  NumberColours numberColours;
  /// Whether a regeneration tick shows its "+N" like a heal does (off: the bars show it, and a hit followed by
  /// "+6" is not taken for a heal).
  bool regenerationNumbers = true;

  /// Keeps the canvas upright, hides it after its show time, and runs the regeneration tick.
  void LogicUpdate() override;

  void DecreaseAttribute(float amount, int attType, int attNum) override;
  void IncreaseAttribute(float amount, int attType, int attNum) override;
  void IncreaseMaxAttribute(float amount, int attType, int attNum) override;
  void IncreaseAttributeCurrToMax(int attType, int attNum) override;
  void DecreaseAttributeCurrToMax(int attType, int attNum) override;
  void IncreaseCurrAndMaxAttribute(float amount, int attType, int attNum) override;
  void DecreaseCurrAndMaxAttribute(float amount, int attType, int attNum) override;
  void ChangeAttributeCurrent(float amount, int attType, int attNum) override;
  bool CurrentEqualMaxAtt(int attNum) override;
  bool IsItem(int attNum, float consume) override;
  void ChangeAttributeCurrentAndMax(float amount, int attType, int attNum) override;

  /// The floating number shown last (null before the first, or once it is gone); for the HUD and tests.
  engine::GameObject* lastNumber() const { return lastNumber_.get(); }

 protected:
  /// Registers with the Core, picks the hit sound, records the scene, finds BaseStats and ParticleManager.
  void OnCreate() override;

 private:
  /// The record at (attType, attNum); null for an unknown selector; throws past a list's end.
  CoreStats* Record(int attType, int attNum);
  BaseStats& Stats();
  /// A new floating number under the canvas; returns its label (null when the template has none).
  engine::Text* ShowNumber();
  void PlayHitSound();
  /// IncreaseAttribute's rule, with or without its floating number.
  void Increase(float amount, int attType, int attNum, bool showNumber);

  engine::Ref<engine::GameObject> lastNumber_;
  bool warnedNoCanvas_ = false;
};
