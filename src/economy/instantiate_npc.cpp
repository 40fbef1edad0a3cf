#include "economy/instantiate_npc.h"

#include <stdexcept>

#include "core/base_stats.h"
#include "core/scene_records.h"
#include "economy/npc_kind.h"
#include "engine/object/api.h"

bool InstantiateNpc::Eligible(const NpcTemplate& t, const BaseStats& stats) {
  const auto limit = static_cast<float>(t.MaxAttCanAdd);
  switch (t.NpcFunctionNum) {
    case npc_kind::kBaseTrainer: {
      const float value = stats.Attribute(attr::kBase, t.NpcAttNum).CurrentValue();
      return t.NpcAttNum == attr::kSkillCD ? value > limit : value <= limit;
    }
    case npc_kind::kBuffTrainer: return stats.Attribute(attr::kBuff, t.NpcAttNum).CurrentValue() <= limit;
    case npc_kind::kUnlocker: return stats.Attribute(attr::kItem, t.NpcAttNum).CurrentValue() <= limit;
    default: return false;
  }
}

void InstantiateNpc::OnStart() {
  playerData = PlayerStats("InstantiateNpc");
  const BaseStats* stats = playerData.get();
  if (!stats) return;
  npcTo.clear();
  for (const NpcTemplate& t : npcPer) {
    try {
      if (Eligible(t, *stats)) npcTo.push_back(t);
    } catch (const std::out_of_range& e) {
      engine::log::Error("InstantiateNpc: character '{0}' is left out: {1}", t.templateName, e.what());
    }
  }
  for (const engine::Ref<engine::GameObject>& spot : npcTrans) {
    if (npcTo.empty()) break;
    if (!spot) continue;
    const int pick = engine::Random::Range(0, static_cast<int>(npcTo.size()));
    const engine::Transform& at = spot->transform();
    if (engine::GameObject* placed =
            engine::Instantiate(npcTo[static_cast<std::size_t>(pick)].templateName, at.position(), at.rotation()))
      placed->transform().SetParent(&transform(), true);
    npcTo.erase(npcTo.begin() + pick);
  }
}
