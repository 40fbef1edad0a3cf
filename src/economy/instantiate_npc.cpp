/*
 * Picks the characters that still have something to offer and places them at the spots when the
 * component starts. OnStart filters npcPer into npcTo, then hands over to one of two fillers: in
 * spot order, or by rotation on the floor reached. Both take the characters they place out of
 * npcTo, so it ends up holding those left over.
 */
#include "economy/instantiate_npc.h"

#include <algorithm>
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
      // The cooldown test runs the other way round. With a limit of 10, an ordinary attribute at
      // 10 is still eligible and at 11 is not, while a cooldown at 11 is eligible and at 10 is
      // not.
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
      // An attribute index the player lacks costs just this character its place; the loop goes on
      // with the next.
      engine::log::Error("InstantiateNpc: character '{0}' is left out: {1}", t.templateName, e.what());
    }
  }
  const float floor = FloorReached(stats);
  // The range test keeps the cast to int defined: a negative, huge or NaN floor becomes 0.
  // Rotation also needs showEvery above 1, which keeps the modulo in FillByRotation away from
  // zero.
  if (showEvery > 1)
    FillByRotation(floor >= 0.0f && floor < 1.0e9f ? static_cast<int>(floor) : 0);
  else
    FillInOrder();
}

void InstantiateNpc::FillInOrder() {
  for (const engine::Ref<engine::GameObject>& spot : npcTrans) {
    if (npcTo.empty()) break;
    // A missing spot is skipped before the draw, so it uses up no character.
    if (!spot) continue;
    const int pick = engine::Random::Range(0, static_cast<int>(npcTo.size()));
    Place(npcTo[static_cast<std::size_t>(pick)], *spot);
    npcTo.erase(npcTo.begin() + pick);
  }
}

void InstantiateNpc::FillByRotation(int floor) {
  std::vector<const engine::GameObject*> spots;
  for (const engine::Ref<engine::GameObject>& spot : npcTrans)
    if (spot) spots.push_back(spot.get());
  const auto due = [&](const NpcTemplate& t) {
    const auto at = std::find_if(npcPer.begin(), npcPer.end(),
                                 [&](const NpcTemplate& p) { return p.templateName == t.templateName; });
    const auto index = static_cast<int>(at - npcPer.begin());
    // With showEvery 3 on floor 4, indices 2 and 5 are due (6 and 9 divide by 3), while 0 and 1
    // are not.
    return (index + floor) % showEvery == 0;
  };
  // Every eligible character is drawn for (due or by chance) before any is placed, so what comes does not hang
  // on how many spots there are.
  std::vector<NpcTemplate> coming, staying;
  // Due characters are collected in a pass of their own so that they stand at the front of coming
  // and get spots before the chance arrivals.
  for (const NpcTemplate& t : npcTo)
    if (due(t)) coming.push_back(t);
  for (const NpcTemplate& t : npcTo) {
    if (due(t)) continue;
    const bool comes = extraChance >= 1.0f || engine::Random::value() < extraChance;
    (comes ? coming : staying).push_back(t);
  }
  npcTo = std::move(staying);
  for (const NpcTemplate& t : coming) {
    if (spots.empty()) {
      npcTo.push_back(t);
      continue;
    }
    const int pick = engine::Random::Range(0, static_cast<int>(spots.size()));
    Place(t, *spots[static_cast<std::size_t>(pick)]);
    spots.erase(spots.begin() + pick);
  }
}

void InstantiateNpc::Place(const NpcTemplate& t, const engine::GameObject& spot) {
  const engine::Transform& at = spot.transform();
  if (engine::GameObject* placed = engine::Instantiate(t.templateName, at.position(), at.rotation()))
    placed->transform().SetParent(&transform(), true);
}
