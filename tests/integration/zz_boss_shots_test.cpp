/*
 * Stages a boss fight and saves five PNG screenshots per round, over three seeds, two floor values
 * and two render sizes. Each round loads "Loop", saves a changed floor, loads "Loop" again, moves
 * the player beside the boss, drains the boss's HP and picks the first reward.
 */
#include <gtest/gtest.h>
#include <cstdlib>
#include "core/damage_receiver.h"
#include "dungeon/boss_room.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/render_service.h"
#include "integration/run_fixture.h"
#include "shell/data_save_manager.h"
#include "shell/reward_choice.h"
namespace {
class ZzShots : public run_testing::RunTest {};
TEST_F(ZzShots, Take) {
  const char* out = std::getenv("BOSS_SHOTS");
  // Skipped unless BOSS_SHOTS gives the output folder, so ordinary test runs write no images.
  if (!out) GTEST_SKIP();
  const int sizes[2][2] = {{1280, 720}, {780, 360}};
  for (int seed : {3, 7, 12}) for (float floor : {5.0f, 10.0f}) for (auto& sz : sizes) {
    engine::Random::Seed(seed);
    ASSERT_TRUE(engine::InstallOffscreenRenderer(sz[0], sz[1]));
    ASSERT_TRUE(eng().LoadSceneNow("Loop"));
    eng().RunFrame();
    Stats().Attribute(attr::kItem, attr::kFloor).ChangeCurrent(floor);
    engine::FindWithTag("data")->GetComponent<DataSaveManager>()->SavePlayerData();
    ASSERT_TRUE(eng().LoadSceneNow("Loop"));
    eng().RunFrames(150);
    auto* room = engine::FindObjectOfType<BossRoom>();
    ASSERT_TRUE(room->boss);
    const glm::vec2 at(room->boss->transform().position());
    engine::FindWithTag("Player")->GetComponent<engine::Rigidbody2D>()->SetPosition(at + glm::vec2(-3.0f, 0.5f));
    // Seed 3, floor 5 at 1280x720 gives "/s3-f5-1280"; only the width is included, so sizes
    // sharing a width would overwrite each other.
    std::string base = std::string(out) + "/s" + std::to_string(seed) + "-f" + std::to_string(int(floor)) + "-" + std::to_string(sz[0]);
    for (int k = 0; k < 3; ++k) {
      // Shots fall 60, 105 and 150 frames after the move.
      eng().RunFrames(k == 0 ? 60 : 45);
      engine::SaveScreenshot(base + "-fight" + std::to_string(k) + ".png");
    }
    room->boss->GetComponentInChildren<DamageReceiver>(true)->DecreaseAttribute(1e6f, attr::kBase, attr::kHP);
    eng().RunFrames(100);
    engine::SaveScreenshot(base + "-reward.png");
    engine::FindObjectOfType<RewardChoice>()->Choose(0);
    eng().RunFrames(30);
    engine::SaveScreenshot(base + "-after.png");
  }
}
}
