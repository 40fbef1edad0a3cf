#pragma once
// InstantiateNpc (in the hub): chooses which trainers and unlockers stand at the hub's spots this visit. Those
// whose limit is reached stay away.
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

  /// Whether a character still has something to offer for these attributes (only trainers and unlockers ever
  /// are). Throws std::out_of_range for an attribute index the player does not have.
  static bool Eligible(const NpcTemplate& t, const BaseStats& stats);

 protected:
  void OnStart() override;
};
