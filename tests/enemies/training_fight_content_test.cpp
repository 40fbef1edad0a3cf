// A scripted fight in the training yard: the charger patrols, notices the player, charges and strikes, all
// through its real sensing, animator clips and animation events.
#include <algorithm>
#include <string>
#include <vector>

#include "core/base_stats.h"
#include "enemies/enemy1.h"
#include "enemy_fixture.h"

namespace {

class TrainingFightTest : public EnemyTest {};

TEST_F(TrainingFightTest, ChargerPatrolsNoticesChargesAndStrikes) {
  ASSERT_TRUE(eng().LoadSceneNow("training"));
  auto* charger = engine::FindObjectOfType<Enemy1>();
  ASSERT_NE(charger, nullptr);
  engine::GameObject* player = engine::FindWithTag("Player");
  ASSERT_NE(player, nullptr);
  BaseStats* playerStats = player->GetComponentInChildren<BaseStats>();
  ASSERT_NE(playerStats, nullptr);

  eng().RunFrame();
  EXPECT_EQ(charger->stateMachine->currentState, charger->moveState.get()) << "it starts on patrol";
  // The player steps within the charger's agro range and stands there.
  const glm::vec2 at = charger->Position() + glm::vec2(-3.0f, 0.0f);
  player->transform().SetPosition(glm::vec3(at, 0));
  const float hpBefore = playerStats->BaseAttribute.at(0).CurrentValue();

  std::vector<std::string> visited;
  float lowestHp = hpBefore;
  for (int frame = 0; frame < 60 * 10; ++frame) {
    eng().RunFrame();
    const std::string& now = charger->stateMachine->currentState->animBoolName;
    if (visited.empty() || visited.back() != now) visited.push_back(now);
    lowestHp = std::min(lowestHp, playerStats->BaseAttribute.at(0).CurrentValue());
    if (lowestHp < hpBefore) break;
  }
  auto firstAt = [&](const std::string& s) { return std::find(visited.begin(), visited.end(), s) - visited.begin(); };
  std::string path;
  for (const auto& s : visited) path += s + " ";
  ASSERT_LT(firstAt("playerDetected"), static_cast<long>(visited.size())) << path;
  EXPECT_LT(firstAt("playerDetected"), firstAt("charge")) << path;
  EXPECT_LT(firstAt("charge"), firstAt("meleeAttack")) << path;
  ASSERT_LT(firstAt("meleeAttack"), static_cast<long>(visited.size())) << path;
  EXPECT_LT(lowestHp, hpBefore) << "the strike landed on the player: " << path;
}

}  // namespace
