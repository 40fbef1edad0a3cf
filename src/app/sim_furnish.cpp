/*
 * Furnishes a generated floor for the dump and reports what was placed. The constructor has to run
 * before generation: it finds or makes the player's stats, writes the floor value into them and
 * creates the placers. After generation, Settle steps the engine until the delayed placing is
 * over. AddJson then reads the result back, props and enemies from the rooms' lists, spawn spots
 * and portals from the scene's objects. The floor is held by reference and must outlive this
 * object.
 */
#include "app/sim_furnish.h"

#include <cmath>
#include <map>
#include <string_view>

#include "core/base_stats.h"
#include "core/core.h"
#include "core/scene_records.h"
#include "dungeon/agent_placer.h"
#include "dungeon/didian.h"
#include "dungeon/dungeon_data.h"
#include "dungeon/dungeon_setup.h"
#include "dungeon/furnish_setup.h"
#include "dungeon/portal_gateway.h"
#include "dungeon/prop_placement_manager.h"
#include "enemies/elite.h"
#include "engine/object/api.h"
#include "shell/data_save_manager.h"

namespace {

using json = nlohmann::ordered_json;

// Long enough for the second room-ready firing (one second after generation) and the finished event that
// follows it one second later.
constexpr float kSettleSeconds = 2.25f;

json Point(glm::vec3 p) { return json::array({p.x, p.y}); }

}  // namespace

DumpFurnishing::DumpFurnishing(DungeonObjects& floor, const FurnishOptions& options)
    : floor_(floor), objects_(std::make_unique<FurnishingObjects>()) {
  // The player's attribute lists, as the scaling and the save manager read them: the floor is ItemAttribute 6.
  // The game's player brings its own; the floor is set on whichever the placers will find.
  BaseStats* stats = PlayerStats();
  if (!stats) {
    engine::GameObject* data = engine::CreateGameObject("GameData");
    data->SetTag(tags::kGameData);
    engine::GameObject* core = engine::CreateGameObject("Core", &data->transform());
    core->AddComponent<Core>();
    stats = engine::CreateGameObject("Stats", &core->transform())->AddComponent<BaseStats>();
  }
  // A list too short to hold the floor's entry grows to nine, indexes 0 to 8. A longer one keeps
  // its size.
  if (stats->ItemAttribute.size() <= static_cast<std::size_t>(attr::kFloor)) stats->ItemAttribute.resize(9);
  // Written before the placers are created, so they start with the chosen floor value in place.
  stats->ItemAttribute[attr::kFloor].ChangeCurrentAndMax(options.floor);

  *objects_ = CreateFurnishingObjects(floor, *FurnishingConfig::Loop());
  // What the save manager sets every frame in the game.
  objects_->props->SetCornerPropPlacementChance(static_cast<float>(DataSaveManager::FactorForFloor(options.floor)) *
                                                0.01f);
}

// Defined here because the header just forward-declares FurnishingObjects, and unique_ptr needs
// the full type to delete it.
DumpFurnishing::~DumpFurnishing() = default;

void DumpFurnishing::Settle() {
  engine::Engine& eng = engine::Engine::Get();
  // Counted from the present game time. With the dump's step of 1/60 s, 2.25 s takes about 135
  // frames. The clock must advance with each frame, or the loop would not end.
  const float until = engine::Time::time() + kSettleSeconds;
  while (engine::Time::time() < until) eng.RunFrame();
}

void DumpFurnishing::AddJson(json& out) const {
  // Placed props are matched to their configured size by object name, so a prop object has to keep
  // its configured name.
  std::map<std::string, glm::ivec2> sizes;
  for (const auto& p : FurnishingConfig::Loop()->props) sizes[p->name] = p->PropSize;

  json props = json::array(), enemies = json::array();
  const auto& rooms = *floor_.dungeonData->Rooms;
  for (std::size_t i = 0; i < rooms.size(); ++i) {
    for (const auto& ref : rooms[i]->PropObjectReferences) {
      const engine::GameObject* o = ref.get();
      // A reference whose object is gone gives null and is left out of the list.
      if (!o) continue;
      const auto it = sizes.find(o->name());
      const glm::ivec2 size = it != sizes.end() ? it->second : glm::ivec2(1, 1);
      // Taking off half the size leads from the prop's middle to its corner: a 2x1 prop at (5.0,
      // 3.5) gives cell (4, 3). Rounding to nearest absorbs small float errors, where truncating
      // could turn 3.9999 into 3.
      const glm::vec3 p = o->transform().position();
      // Props stand with their footprint's lower-left corner on their cell.
      const glm::ivec2 cell(static_cast<int>(std::lround(p.x - 0.5f * size.x)),
                            static_cast<int>(std::lround(p.y - 0.5f * size.y)));
      props.push_back(json{{"name", o->name()},
                           {"cell", json::array({cell.x, cell.y})},
                           {"size", json::array({size.x, size.y})},
                           {"room", i}});
    }
    for (const auto& ref : rooms[i]->EnemiesInTheRoom)
      if (const engine::GameObject* o = ref.get()) {
        json enemy{{"template", o->name()}, {"position", Point(o->transform().position())}, {"room", i}};
        // The key is written just for elites; a missing "elite" means no.
        if (const Elite* elite = o->GetComponent<Elite>(); elite && elite->isElite) enemy["elite"] = true;
        enemies.push_back(std::move(enemy));
      }
  }
  json spots = json::array(), portals = json::array();
  // An inactive spot is reported as released, so this walk must also reach inactive objects.
  for (engine::GameObject* o : engine::Engine::Get().scene().AllObjects()) {
    if (const didian* spot = o->GetComponent<didian>())
      spots.push_back(json{{"position", Point(o->transform().position())},
                           {"probability", spot->probability},
                           {"released", !o->activeSelf()}});
    if (const PortalGateway* gate = o->GetComponent<PortalGateway>())
      portals.push_back(
          json{{"kind", KindofGateName(gate->kindofGate)}, {"position", Point(o->transform().position())}});
  }
  // All four keys are written even when their lists are empty.
  out["props"] = props;
  out["enemies"] = enemies;
  out["spawnSpots"] = spots;
  out["portals"] = portals;
}
