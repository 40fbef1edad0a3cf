#pragma once
// InstantiateNpc (in the hub): chooses which trainers and unlockers stand at the hub's spots this visit. Those
// whose limit is reached stay away. With a rotation (`showEvery` above 1) the hub varies: each floor a share of
// the characters is due and always comes, the others come by chance, each to a spot drawn at random.
#include <string>
#include <vector>

#include "engine/object/component.h"
#include "engine/object/object.h"

class BaseStats;
namespace engine {
class GameObject;
}

/// A character template as the spawner sees it: its name and the service fields its Npc will carry.
struct NpcTemplate {
  std::string templateName;
  int NpcFunctionNum = 0;
  int NpcAttNum = 0;
  int MaxAttCanAdd = 0;
};

class InstantiateNpc : public engine::Component {
 public:
  /// Every character that may be placed, and those eligible this visit (in npcPer order).
  std::vector<NpcTemplate> npcPer;
  std::vector<NpcTemplate> npcTo;
  /// The spots, filled in order.
  std::vector<engine::Ref<engine::GameObject>> npcTrans;
  engine::Ref<BaseStats> playerData;
  /// Character i of npcPer is due on the floors f (the floor value, truncated) with (i + f) % showEvery == 0, so
  /// each comes at least once in any `showEvery` floors running; 1 fills the spots in order from every eligible
  /// character, as long as spots remain.
  int showEvery = 1;
  /// With a rotation: the chance (0 to 1) that an eligible character not due comes all the same.
  float extraChance = 1.0f;

  /// Whether a character still has something to offer for these attributes (only trainers and unlockers ever
  /// are). Throws std::out_of_range for an attribute index the player does not have.
  static bool Eligible(const NpcTemplate& t, const BaseStats& stats);

 protected:
  void OnStart() override;

 private:
  /// Fills every spot in order, each with a character drawn from those eligible.
  void FillInOrder();
  /// Due characters first, then those chance lets come, each at a spot drawn from the free ones.
  void FillByRotation(int floor);
  void Place(const NpcTemplate& t, const engine::GameObject& spot);
};
