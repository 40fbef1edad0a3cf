// Portal gateways: the registry, where a gateway sends the player, and that nobody bounces straight on.
#include <gtest/gtest.h>

#include <map>

#include "dungeon/game_manager.h"
#include "dungeon/portal_gateway.h"
#include "engine/physics/physics.h"
#include "support/engine_fixture.h"

namespace {

class PortalTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    eng().SetClock(std::make_unique<engine::FixedClock>(engine::Engine::kFixedStep));  // one step per frame
    engine::CreateGameObject("GameManager")->AddComponent<GameManager>();
  }
  PortalGateway* Gate(glm::vec2 at, KindofGate kind = KindofGate::Gate1) {
    engine::GameObject* o = engine::CreateGameObject("Gate" + std::to_string(++gates_));
    o->transform().SetPosition({at.x, at.y, 0});
    o->AddComponent<engine::BoxCollider2D>()->SetIsTrigger(true);
    auto* g = o->AddComponent<PortalGateway>();
    g->kindofGate = kind;
    return g;
  }
  engine::Rigidbody2D* Walker(int layer) {
    engine::GameObject* o = engine::CreateGameObject("Walker");
    o->SetLayer(layer);
    o->transform().SetPosition({-50, -50, 0});
    auto* body = o->AddComponent<engine::Rigidbody2D>();
    o->AddComponent<engine::CircleCollider2D>()->SetRadius(0.3f);
    return body;
  }
  /// Puts the walker on `at`, lets a few steps pass, and says where it ended up.
  static glm::vec2 StepOn(engine::Rigidbody2D& walker, glm::vec2 at) {
    walker.SetPosition(at);
    engine::Engine::Get().RunFrames(5);
    return walker.position();
  }
  int gates_ = 0;
};

TEST_F(PortalTest, GatewaysRegisterOnceBeforeTheirFirstFrame) {
  PortalGateway* a = Gate({0, 0});
  PortalGateway* b = Gate({10, 0}, KindofGate::Gate2);
  eng().RunFrame();
  GameManager::RegistPortalGateway(a);
  ASSERT_TRUE(GameManager::instance);
  const auto& list = GameManager::instance->portalGateways;
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].get(), a);
  EXPECT_EQ(list[1].get(), b);
  EXPECT_EQ(GameManager::FindSameGate(a), nullptr);  // b is of another kind
}

TEST_F(PortalTest, ALoneGatewayNeverMovesThePlayer) {
  Gate({0, 0});
  Gate({10, 0}, KindofGate::Gate3);
  engine::Rigidbody2D* player = Walker(10);
  eng().RunFrame();
  EXPECT_EQ(StepOn(*player, {0, 0}), glm::vec2(0, 0));
}

TEST_F(PortalTest, TwoGatewaysSendThePlayerToEachOtherWithoutBouncingBack) {
  Gate({0, 0});
  Gate({10, 0});
  engine::Rigidbody2D* player = Walker(10);
  eng().RunFrame();
  EXPECT_EQ(StepOn(*player, {0, 0}), glm::vec2(10, 0));
  eng().RunFrames(30);
  EXPECT_EQ(player->position(), glm::vec2(10, 0));  // the arrival gateway keeps still while they stand in it
  // Stepping out and in again uses the gateway once more, back the other way.
  StepOn(*player, {5, 5});
  EXPECT_EQ(StepOn(*player, {10, 0}), glm::vec2(0, 0));
  StepOn(*player, {5, 5});
  EXPECT_EQ(StepOn(*player, {0, 0}), glm::vec2(10, 0));
}

TEST_F(PortalTest, WithThreeGatewaysThePartnerIsDrawnPerContactAndThePlayerStaysWhereTheyArrive) {
  Gate({0, 0});
  Gate({10, 0});
  Gate({20, 0});
  Gate({30, 0}, KindofGate::Gate2);
  engine::Rigidbody2D* player = Walker(10);
  eng().RunFrame();
  std::map<float, int> arrivals;
  for (int trip = 0; trip < 60; ++trip) {
    const glm::vec2 end = StepOn(*player, {0, 0});
    eng().RunFrames(10);
    ASSERT_EQ(player->position(), end) << "moved on after arriving";
    ++arrivals[end.x];
    StepOn(*player, {5, 5});  // step out of wherever they arrived
  }
  EXPECT_EQ(arrivals.size(), 2u);  // never the entry gateway itself, never the other kind
  EXPECT_GT(arrivals[10.0f], 10);
  EXPECT_GT(arrivals[20.0f], 10);
}

TEST_F(PortalTest, OtherCollidersUseNoGateway) {
  Gate({0, 0});
  Gate({10, 0});
  engine::Rigidbody2D* crate = Walker(0);
  engine::Rigidbody2D* enemy = Walker(11);
  eng().RunFrame();
  EXPECT_EQ(StepOn(*crate, {0, 0}), glm::vec2(0, 0));
  EXPECT_EQ(StepOn(*enemy, {10, 0}), glm::vec2(10, 0));
}

TEST_F(PortalTest, WithoutARegistryGatewaysWarnAndStayQuiet) {
  engine::Destroy(GameManager::instance.get());
  eng().RunFrame();
  engine::LogCapture log;
  Gate({0, 0});
  Gate({10, 0});
  engine::Rigidbody2D* player = Walker(10);
  eng().RunFrame();
  EXPECT_EQ(StepOn(*player, {0, 0}), glm::vec2(0, 0));
  EXPECT_EQ(log.Count(engine::LogLevel::Warning,
                      "Portal gateway Gate1 found no GameManager in the scene; it will not send the player anywhere"),
            1);
}

}  // namespace
