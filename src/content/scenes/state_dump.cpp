/*
 * Turns the live scene into one JSON object and can write it to a file. StateDump gathers the
 * parts from small helpers that find their objects afresh on each call, so nothing is cached
 * between dumps. Whatever cannot be found becomes null rather than an error, and the keys keep the
 * order in which they are written here.
 */
#include "content/scenes/state_dump.h"

#include "core/base_stats.h"
#include "core/scene_records.h"
#include "enemies/entity.h"
#include "engine/object/api.h"
#include "engine/data/files.h"
#include "engine/object/scene.h"
#include "shell/death_att.h"
#include "shell/did_del_att.h"

namespace {

using json = nlohmann::ordered_json;

json Point(glm::vec3 p) { return json::array({p.x, p.y}); }

/// Current value of a record, or null when the list is too short (a damaged save).
json Value(const BaseStats& stats, int list, int index) {
  // Only the upper end of the index is checked, so callers pass zero or more. With three records,
  // index 3 gives null.
  const auto* records = stats.List(list);
  if (!records || index >= static_cast<int>(records->size())) return nullptr;
  return (*records)[static_cast<std::size_t>(index)].CurrentValue();
}

json PlayerState() {
  engine::GameObject* player = engine::FindWithTag(tags::kPlayer);
  if (!player) return nullptr;
  json out{{"position", Point(player->transform().position())}};
  // Without stats the object still goes out, holding the position alone.
  if (const BaseStats* stats = PlayerStats()) {
    out["hp"] = Value(*stats, attr::kBase, attr::kHP);
    out["mp"] = Value(*stats, attr::kBase, attr::kMP);
    out["floor"] = Value(*stats, attr::kItem, attr::kFloor);
    out["gold"] = Value(*stats, attr::kItem, attr::kGold);
  }
  return out;
}

json DeathState() {
  const DeathAtt* death = FindRecord<DeathAtt>(tags::kData);
  if (!death) return nullptr;
  return json{{"aliveNum", death->aliveNum}, {"isAlive", death->isAlive}};
}

json BestFloor() {
  const DidDelAtt* best = FindRecord<DidDelAtt>(tags::kData);
  // A missing record and an empty list both give null; otherwise the first entry is the answer.
  if (!best || best->floorNum.empty()) return nullptr;
  return best->floorNum[0];
}

json Enemies() {
  // Starts as an explicit array, so a scene without enemies gives [] and not null.
  json out = json::array();
  for (engine::GameObject* go : engine::Engine::Get().scene().AllObjects()) {
    if (!go->GetComponent<Entity>()) continue;
    const BaseStats* stats = go->GetComponentInChildren<BaseStats>(true);
    out.push_back(json{{"template", go->name()},
                       {"position", Point(go->transform().position())},
                       {"hp", stats ? Value(*stats, attr::kBase, attr::kHP) : json(nullptr)}});
  }
  return out;
}

}  // namespace

json StateDump() {
  return json{{"scene", engine::Engine::Get().activeSceneName()},
              {"time", engine::Time::time()},
              {"player", PlayerState()},
              {"death", DeathState()},
              {"bestFloor", BestFloor()},
              {"enemies", Enemies()}};
}

bool WriteStateDump(const std::string& path) {
  if (engine::files::WriteText(path, StateDump().dump(4) + "\n")) return true;
  engine::log::Error("The state dump could not be written to '{0}'", path);
  return false;
}
