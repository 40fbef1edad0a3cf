// A fight on a generated floor, played as a player would: the player steps into a room of enemies, they notice
// and hurt it, and its sword wears them down until they lie dead and vanish.
#include <gtest/gtest.h>

#include <SDL_keycode.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "core/base_stats.h"
#include "dungeon/dungeon_data.h"
#include "dungeon/room.h"
#include "enemies/entity.h"
#include "enemies/finite_state_machine.h"
#include "enemies/state.h"
#include "engine/input/input.h"
#include "engine/input/input_script.h"
#include "engine/object/tilemap.h"
#include "engine/physics/rigidbody2d.h"
#include "support/engine_fixture.h"

namespace {

class LoopFightTest : public testing_support::EngineTest {
 protected:
  /// Holds `key` as the one key of a movement axis (0 left/right, 1 up/down); 0 lets go.
  void Hold(int axis, SDL_Keycode key) {
    if (held_[axis] == key) return;
    if (held_[axis]) engine::Input::Inject(engine::InputScript::MakeKey(held_[axis], false));
    if (key) engine::Input::Inject(engine::InputScript::MakeKey(key, true));
    held_[axis] = key;
  }
  void Attack(bool on) {
    if (on == attacking_) return;
    engine::Input::Inject(engine::InputScript::MakeKey(SDLK_j, on));
    attacking_ = on;
  }
  static std::string StateOf(const Entity& e) {
    return e.stateMachine && e.stateMachine->currentState ? e.stateMachine->currentState->animBoolName : "";
  }

 private:
  SDL_Keycode held_[2] = {0, 0};
  bool attacking_ = false;
};

TEST_F(LoopFightTest, TheSwordWinsAFightAgainstARoomOfEnemies) {
  engine::Random::Seed(3);
  engine::LogCapture log;
  ASSERT_TRUE(eng().LoadSceneNow("Loop"));
  eng().RunFrames(150);  // built, furnished and populated
  auto* data = engine::FindObjectOfType<DungeonData>();
  engine::GameObject* player = engine::FindWithTag("Player");
  ASSERT_TRUE(data && player);
  BaseStats* playerStats = player->GetComponentInChildren<BaseStats>();
  auto* body = player->GetComponent<engine::Rigidbody2D>();
  ASSERT_TRUE(playerStats && body);

  std::vector<engine::Ref<Entity>> enemies;
  for (std::size_t r = 1; r < data->Rooms->size(); ++r)
    for (const auto& e : (*data->Rooms)[r]->EnemiesInTheRoom)
      if (e)
        if (Entity* entity = Entity::OwnerOf(*e)) enemies.emplace_back(entity);
  ASSERT_FALSE(enemies.empty());
  // Walking there is the walking test's job; here the player starts beside the first enemy of another room that
  // has open floor beside it (a small room's enemy may stand with a wall at its side).
  const auto open = [](glm::vec2 p) {
    const auto has = [&](const char* layer) {
      const auto* tiles = engine::Engine::Get().scene().Find(layer)->GetComponent<engine::TileLayer>();
      return tiles->HasTile(tiles->WorldToCell(glm::vec3(p, 0.0f)));
    };
    return (has("Floor") || has("Corridor")) && !has("Walls") && !has("UpWalls");
  };
  const glm::vec2 beside(-2.5f, 0.0f);
  const auto first = std::find_if(enemies.begin(), enemies.end(), [&](const engine::Ref<Entity>& e) {
    return open(e->Position() + beside) && open(e->Position() + 0.5f * beside);
  });
  ASSERT_NE(first, enemies.end());
  std::rotate(enemies.begin(), first, enemies.end());
  body->SetPosition(enemies.front()->Position() + beside);
  const float playerHp = playerStats->BaseAttribute.at(0).CurrentValue();

  std::set<std::string> seen;
  Entity* firstDead = nullptr;
  float deadAt = 0.0f;
  for (int frame = 0; frame < 60 * 20 && !(firstDead && !firstDead->gameObject().activeSelf()); ++frame) {
    // Go for the nearest living enemy, the sword swinging once it is in reach.
    Entity* nearest = nullptr;
    float best = 1e9f;
    for (const auto& ref : enemies)
      if (Entity* e = ref.get(); e && e->gameObject().activeSelf() && StateOf(*e) != "dead")
        if (const float d = glm::length(e->Position() - body->position()); d < best) {
          best = d;
          nearest = e;
        }
    if (nearest) {
      const glm::vec2 d = nearest->Position() - body->position();
      Hold(0, std::abs(d.x) > 0.8f ? (d.x > 0 ? SDLK_d : SDLK_a) : 0);
      Hold(1, std::abs(d.y) > 0.4f ? (d.y > 0 ? SDLK_w : SDLK_s) : 0);
    }
    Attack(nearest && best < 1.6f);
    eng().RunFrame();
    for (const auto& ref : enemies) {
      if (!ref) continue;
      seen.insert(StateOf(*ref));
      if (!firstDead && StateOf(*ref) == "dead") {
        firstDead = ref.get();
        deadAt = engine::Time::time();
      }
    }
  }
  EXPECT_TRUE(seen.contains("playerDetected")) << "the enemies noticed the player";
  EXPECT_LT(playerStats->BaseAttribute.at(0).CurrentValue(), playerHp) << "and hurt it";
  ASSERT_NE(firstDead, nullptr) << "the sword killed one of them";
  EXPECT_LE(firstDead->stats->BaseAttribute.at(0).CurrentValue(), 0.0f);
  EXPECT_FALSE(firstDead->gameObject().activeSelf()) << "the dead enemy vanished " << deadAt << " s in";
  EXPECT_TRUE(log.Texts(engine::LogLevel::Error).empty()) << log.Texts(engine::LogLevel::Error).front();
  EXPECT_TRUE(log.Texts(engine::LogLevel::Warning).empty()) << log.Texts(engine::LogLevel::Warning).front();
}

}  // namespace
