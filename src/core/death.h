#pragma once
// Death: turns the health attribute's zero event into drops of gold and items. The entity's own death state
// removes the entity; Die does not.
#include <string>
#include <vector>

#include "core/core_component.h"
#include "engine/object/event.h"
#include "engine/object/object.h"

class BaseStats;
class ParticleManager;

class Death : public CoreComponent {
 public:
  /// Gold piles of increasing size (template names); three are needed.
  std::vector<std::string> moneyPre;
  /// Item drops (template names), each rolled on its own.
  std::vector<std::string> dropSprites;
  /// Chance of each item drop, 0 to 1; the save manager sets it every frame from the floor reached.
  float DropRange = 0.0f;

  /// At this object's (x, y): each item template i with chance DropRange at (x, y + 0.4 i); then by the floor
  /// value f in the entity's own ItemAttribute 6: f >= 0 the small pile at (x - 0.4, y), f >= 50 the middle one
  /// at (x + 0.4, y), f > 100 the large one at (x, y - 0.4).
  void Die();

  /// Lazily cached (a destroyed component counts as unset).
  ParticleManager* GetParticleManager();
  BaseStats* GetStats();

  engine::Ref<ParticleManager> particleManager;
  engine::Ref<BaseStats> stats;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  // The token lets go by itself if the attribute list it came from is replaced.
  engine::Subscription zero_;
};
