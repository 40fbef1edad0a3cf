// The entity core's hot paths: a frame of core logic steps over a room full of entities, typed look-ups (why
// callers cache them), and a whole save text of the player's attributes written and read back.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "core/base_stats.h"
#include "core/core_comp.h"
#include "core/damage_receiver.h"
#include "core/knock_back_receiver.h"
#include "core/movement.h"
#include "core/poise_damage_receiver.h"
#include "engine/object/api.h"
#include "engine/data/json_record.h"
#include "engine/physics/rigidbody2d.h"

namespace {

constexpr int kEntities = 200;

// Record i differs from its neighbours only through i: for i = 3 it is "attribute 3" with 103, 53,
// 0.5 and 3. Names start again at 0 on each call, so the three lists of one entity share names.
std::vector<CoreStats> Records(int n) {
  std::vector<CoreStats> out;
  for (int i = 0; i < n; ++i) out.emplace_back("attribute " + std::to_string(i), 100.0f + i, 50.0f + i, 0.5f, i);
  return out;
}

/// root (body) -> Core -> one child per core component, as every fighting entity is laid out.
Core* BuildEntity(int i) {
  engine::GameObject* root = engine::CreateGameObject("entity" + std::to_string(i));
  // The root stays inactive until the whole tree is assembled, so it is switched on only after
  // every component is attached and the stat lists are filled.
  root->SetActive(false);
  root->AddComponent<engine::Rigidbody2D>();
  engine::GameObject* coreObject = engine::CreateGameObject("Core", &root->transform());
  Core* core = coreObject->AddComponent<Core>();
  auto* stats = engine::CreateGameObject("Stats", &coreObject->transform())->AddComponent<BaseStats>();
  // 13 + 4 + 9 makes 26 records per entity, or 5,200 over the room of 200.
  stats->BaseAttribute = Records(13);
  stats->BuffAttribute = Records(4);
  stats->ItemAttribute = Records(9);
  engine::CreateGameObject("Movement", &coreObject->transform())->AddComponent<Movement>();
  engine::GameObject* hurt = engine::CreateGameObject("Hurt", &coreObject->transform());
  auto* damage = hurt->AddComponent<DamageReceiver>();
  damage->refTime = 1e9f;  // no regeneration numbers in the measured frames
  damage->nowTime = 1e9f;
  hurt->AddComponent<KnockBackReceiver>();
  hurt->AddComponent<PoiseDamageReceiver>();
  root->SetActive(true);
  return core;
}

// The cores are stepped directly and not through a frame of the engine, so the engine's own
// dispatch stays out of the time.
void CoreLogicStepOverARoom(benchmark::State& state) {
  engine::log::SetConsoleEnabled(false);
  engine::Engine::Reset();
  std::vector<Core*> cores;
  for (int i = 0; i < kEntities; ++i) cores.push_back(BuildEntity(i));
  for (auto _ : state)
    for (Core* c : cores) c->LogicUpdate();
  // One iteration steps all 200 entities, so the item rate is per entity, while the reported time
  // is per room.
  state.SetItemsProcessed(state.iterations() * kEntities);
  engine::Engine::Reset();
}
BENCHMARK(CoreLogicStepOverARoom)->Unit(benchmark::kMicrosecond);

// Asks for the same component type as CoreCompCached, on an entity built the same way, so the two
// times can be compared directly.
void GetCoreComponentFromTheList(benchmark::State& state) {
  engine::log::SetConsoleEnabled(false);
  engine::Engine::Reset();
  Core* core = BuildEntity(0);
  for (auto _ : state) benchmark::DoNotOptimize(core->GetCoreComponent<PoiseDamageReceiver>());
  engine::Engine::Reset();
}
BENCHMARK(GetCoreComponentFromTheList);

void CoreCompCached(benchmark::State& state) {
  engine::log::SetConsoleEnabled(false);
  engine::Engine::Reset();
  // Built once outside the loop, so its construction is not timed.
  CoreComp<PoiseDamageReceiver> ref(BuildEntity(0));
  for (auto _ : state) benchmark::DoNotOptimize(ref.Comp());
  engine::Engine::Reset();
}
BENCHMARK(CoreCompCached);

void PlayerSaveWriteAndRead(benchmark::State& state) {
  engine::log::SetConsoleEnabled(false);
  engine::Engine::Reset();
  BaseStats* stats = BuildEntity(0)->GetCoreComponent<BaseStats>();
  std::size_t bytes = 0;
  for (auto _ : state) {
    const std::string text = engine::json::Write(*stats);
    // Summed over the iterations because the byte rate needs the run's total. Each text counts
    // once, though it is both written and read.
    bytes += text.size();
    // The text is read back into the object it came from, so the next iteration writes whatever
    // this read left there.
    benchmark::DoNotOptimize(stats->ReadSave(text, "bench"));
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
  engine::Engine::Reset();
}
BENCHMARK(PlayerSaveWriteAndRead)->Unit(benchmark::kMicrosecond);

}  // namespace
