// Traps: damage as deep as the floor, pushes against the player's facing, sound that fades with distance,
// spikes on their rhythm and arrows on their cadence; and the small effects that remove or switch themselves.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/base_stats.h"
#include "core/movement.h"
#include "effects/effect_targets.h"
#include "effects/gol_light.h"
#include "effects/peickle.h"
#include "effects/priticle_controler.h"
#include "effects/text_controller.h"
#include "effects/trap_sound.h"
#include "effects/up_wall.h"
#include "effects/wall_bow.h"
#include "engine/anim/animator.h"
#include "engine/object/api.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/box_collider2d.h"
#include "engine/render/light2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/object/scene.h"
#include "engine/object/templates.h"
#include "support/engine_fixture.h"

namespace {

// Sets up one player target on this layer and lets traps, arrows and small effects act on it,
// mostly through whole frames of the engine. The fixture gives the player a floor of 7, which is
// the damage the spike and arrow tests expect. Template and scene registrations at namespace scope
// stand in for real arrows and places, and the arrow template only records when it was made. Times
// are counted in frames of 1/60 s, so tolerances are written as parts or multiples of a frame.
constexpr int kPlayerLayer = 10;

// Game times at which "TestArrow" objects were made.
std::vector<float>& ArrowTimes() {
  static std::vector<float> times;
  return times;
}
class TrapTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // An arrow that notes when it was fired; two empty scenes: the dungeon by its name, and any other place.
    engine::Templates::Register("TestArrow", [](engine::GameObject&) { ArrowTimes().push_back(engine::Time::time()); });
    engine::SceneRegistry::Register("Loop", [](engine::Scene&) {});
    engine::SceneRegistry::Register("TrapTestYard", [](engine::Scene&) {});
    // The player as traps see it: its floor number, and the movement whose facing sets the push.
    player_ = MakeTarget({0.0f, 0.0f}, kPlayerLayer);
    player_.root->SetTag("Player");
    player_.stats->ItemAttribute.assign(9, CoreStats("i", 99.0f, 0.0f));
    player_.stats->ItemAttribute[attr::kFloor].ChangeCurrent(7.0f);
    movement_ = player_.root->GetComponentInChildren<Movement>();
    movement_->gameObject().SetTag("Movement");
  }

  // A plate; with `animated` the real spike animation plays on it (and strikes by itself).
  Peickle* Spikes(glm::vec2 at, bool animated = false) {
    engine::GameObject* go = engine::CreateGameObject("spikes");
    go->transform().SetPosition(glm::vec3(at, 0));
    engine::MakeSprite("test_plate", engine::Bitmap(16, 16, engine::Rgba(90, 90, 90)));
    go->AddComponent<engine::SpriteRenderer>()->SetSprite("test_plate");
    auto* anim = go->AddComponent<engine::Animator>();
    if (animated) anim->SetController("spike_trap");
    auto* trap = go->AddComponent<Peickle>();
    trap->whatIsPlayer = 1 << kPlayerLayer;
    trap->source = go->AddComponent<engine::AudioSource>();
    trap->source->SetEnabled(false);
    return trap;
  }

  Target player_;
  Movement* movement_ = nullptr;
};

TEST_F(TrapTest, SpikesHurtByTheFloorAndPushAgainstTheMovementsFacing) {
  Peickle* trap = Spikes({0.2f, 0.0f});
  eng().RunFrame();
  for (int facing : {1, -1}) {
    // Filp reverses the current facing, so it is called only when the facing differs from the
    // wanted one.
    if (movement_->FaceingDirection != facing) movement_->Filp();
    // Read again on every pass, because the damage of the first pass stays: 100 to 93, then 93 to
    // 86.
    const float hp = player_.hp();
    trap->OnPrickle();
    EXPECT_FLOAT_EQ(hp - player_.hp(), 7.0f) << "floor 7, no defence";
    EXPECT_LT(player_.velocity().x * static_cast<float>(facing), 0.0f) << "pushed against facing " << facing;
    EXPECT_NEAR(std::abs(player_.velocity().x), 10.0f, 1e-3f) << "strength 10 along (1, 0)";
    // Clears the push of this pass, so that the next one measures its own push and not what is
    // left of this one.
    player_.root->GetComponent<engine::Rigidbody2D>()->SetVelocity({0, 0});
    movement_->CanSetVelocity = true;  // nothing runs this target's knockback clock
  }

  // Off the plate nothing happens.
  player_.root->GetComponent<engine::Rigidbody2D>()->SetPosition({3.0f, 0.0f});
  eng().RunFrame();
  const float hp = player_.hp();
  trap->OnPrickle();
  EXPECT_FLOAT_EQ(player_.hp(), hp);
}

TEST_F(TrapTest, SpikesChangePhaseStrictlyAfterEachTime) {
  Peickle* trap = Spikes({5.0f, 0.0f}, true);
  engine::Animator* anim = trap->GetComponent<engine::Animator>();
  std::vector<std::pair<float, bool>> changes;  // game time, "enable"
  bool last = false;
  // Nine seconds of frames leave room for at least four entries with phases of about 2 s each.
  for (int frame = 0; frame < 60 * 9; ++frame) {
    eng().RunFrame();
    // The first frame is recorded whatever its value, which gives the list a starting point; later
    // entries are added only when the parameter flips.
    if (anim->GetBool("enable") != last || changes.empty())
      changes.emplace_back(engine::Time::time(), anim->GetBool("enable"));
    last = anim->GetBool("enable");
  }
  // The length check below starts at index 2, so four entries guarantee that at least two phases
  // are measured.
  ASSERT_GE(changes.size(), 4u);
  EXPECT_TRUE(changes[0].second);
  for (std::size_t i = 1; i < changes.size(); ++i) {
    EXPECT_NE(changes[i].second, changes[i - 1].second);
    // A phase lasts just over 2 s: it ends on the first frame after the time has passed, and the new phase's
    // parameter is written the frame after that.
    if (i >= 2) {
      EXPECT_GT(changes[i].first - changes[i - 1].first, 2.0f) << i;
      EXPECT_LE(changes[i].first - changes[i - 1].first, 2.0f + 1.0f / 60.0f + 1e-4f) << i;
    }
  }
}

// The distance is rounded up to a whole number before it is compared: 9 of 10 still sounds at
// 0.55, while 9.01 counts as 10 and is out of range. A result of -1 means out of range and is not
// a volume to set.
TEST_F(TrapTest, TheTrapSoundFadesWithTheRoundedDistance) {
  const struct {
    float distance, soundDistance, volume;
  } cases[] = {{4.2f, 10, 0.75f}, {0.0f, 10, 1.0f}, {11.5f, 20, 0.6f},
               {9.0f, 10, 0.55f}, {10.0f, 10, -1},  {9.01f, 10, -1}};
  for (const auto& c : cases)
    EXPECT_FLOAT_EQ(TrapSoundVolume(c.distance, c.soundDistance), c.volume) << c.distance << " of " << c.soundDistance;

  engine::GameObject* go = engine::CreateGameObject("speaker");
  auto* source = go->AddComponent<engine::AudioSource>();
  // A volume that none of the results above equals, so an unwanted write would show.
  source->SetVolume(0.3f);
  source->SetEnabled(false);
  ApplyTrapSoundVolume(source, {10.0f, 0, 0}, {0, 0, 0}, 10.0f);
  EXPECT_FALSE(source->enabled()) << "out of earshot the source is left alone";
  EXPECT_FLOAT_EQ(source->volume(), 0.3f);
  // The same call within range both switches the source on and sets the volume, 0.75 for a
  // distance of 4.2 out of 10.
  ApplyTrapSoundVolume(source, {4.2f, 0, 0}, {0, 0, 0}, 10.0f);
  EXPECT_TRUE(source->enabled());
  EXPECT_FLOAT_EQ(source->volume(), 0.75f);
}

TEST_F(TrapTest, ALauncherFiresEveryShootTimeWhileTheLineIsCrossed) {
  // Arrows recorded by an earlier test would spoil the count.
  ArrowTimes().clear();
  engine::GameObject* go = engine::CreateGameObject("launcher");
  go->transform().SetPosition({0.0f, 4.0f, 0.0f});
  auto* launcher = go->AddComponent<Up_Wall>();
  launcher->arrowTemplate = "TestArrow";
  launcher->shootTime = 1.5f;
  launcher->player = 1 << kPlayerLayer;
  // The line runs down from the launcher at height 4 and passes the player at the origin.
  launcher->endPos = {0.0f, -6.0f, 0.0f};
  const float start = engine::Time::time();
  for (int frame = 0; frame < 60 * 4; ++frame) eng().RunFrame();
  // Within 4 s the shots fall at about 0, 1.5 and 3 s; a fourth would come at 4.5 s.
  ASSERT_EQ(ArrowTimes().size(), 3u);
  EXPECT_LE(ArrowTimes()[0] - start, 1.0f / 60.0f + 1e-4f) << "the first at once";
  // Then one every 1.5 s, on the first frame at or past the reload.
  for (std::size_t i = 1; i < 3; ++i)
    EXPECT_NEAR(ArrowTimes()[i] - ArrowTimes()[i - 1], 1.5f, 1.0f / 60.0f + 1e-4f) << i;

  // Off the line: no more arrows.
  player_.root->GetComponent<engine::Rigidbody2D>()->SetPosition({4.0f, 0.0f});
  // Three seconds cover two reloads, so a launcher that ignored the line would have fired again.
  for (int frame = 0; frame < 60 * 3; ++frame) eng().RunFrame();
  EXPECT_EQ(ArrowTimes().size(), 3u);
}

TEST_F(TrapTest, AnArrowHurtsByTheFloorOnceAndEndsOnWhatItMeets) {
  engine::GameObject* go = engine::CreateGameObject("arrow");
  go->transform().SetPosition({0.0f, 2.0f, 0.0f});
  go->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::BodyType::Kinematic);
  auto* arrow = go->AddComponent<Wall_Bow>();
  arrow->whatIsPlayer = 1 << kPlayerLayer;
  arrow->speed = 6.0f;
  arrow->knockbackAngle = {0.0f, -1.0f};
  arrow->knockbackStrength = 5.0f;
  engine::Ref<engine::GameObject> alive(go);
  const float hp = player_.hp();
  // The arrow covers the 2 units to the player at speed 6 in about a third of a second, so 60
  // frames are ample. The loop stops as soon as the arrow is gone, because the reference then
  // tests false.
  for (int frame = 0; frame < 60 && alive; ++frame) eng().RunFrame();
  EXPECT_FALSE(alive) << "the arrow ends on its first hit";
  // Exactly one hit at floor 7; a second one would double the loss.
  EXPECT_FLOAT_EQ(hp - player_.hp(), 7.0f);
  EXPECT_LT(player_.velocity().y, -1.0f) << "pushed down, the way the arrow flew";
}

TEST_F(TrapTest, AnArrowPushesAlongItsKnockbackAngleMirroredWhateverThePlayerFaces) {
  for (int facing : {1, -1}) {
    SCOPED_TRACE(facing);
    if (movement_->FaceingDirection != facing) movement_->Filp();
    player_.root->GetComponent<engine::Rigidbody2D>()->SetVelocity({0, 0});
    movement_->CanSetVelocity = true;
    engine::GameObject* go = engine::CreateGameObject("arrow");
    go->transform().SetPosition({0.0f, 1.0f, 0.0f});
    go->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::BodyType::Kinematic);
    auto* arrow = go->AddComponent<Wall_Bow>();
    arrow->whatIsPlayer = 1 << kPlayerLayer;
    arrow->speed = 6.0f;
    arrow->knockbackAngle = {1.0f, 1.0f};
    arrow->knockbackStrength = 4.0f;
    engine::Ref<engine::GameObject> alive(go);
    for (int frame = 0; frame < 60 && alive; ++frame) eng().RunFrame();
    ASSERT_FALSE(alive);
    // The arrow's direction is -1: the angle's x is turned back, its y kept, on either facing.
    const glm::vec2 v = player_.velocity();
    EXPECT_LT(v.x, -1.0f);
    EXPECT_GT(v.y, 1.0f);
    EXPECT_NEAR(v.x, -v.y, 0.05f);
  }
}

TEST_F(TrapTest, TheSpikeTrapIsHeardWhileUpAndSilentWhileDown) {
  Peickle* trap = Spikes({2.0f, 0.0f}, true);
  engine::Animator* anim = trap->GetComponent<engine::Animator>();
  engine::AudioSource* sound = trap->source.get();
  int upFrames = 0, downFrames = 0;
  for (int frame = 0; frame < 60 * 9; ++frame) {
    eng().RunFrame();
    const bool up = anim->GetBool("enable");
    (up ? upFrames : downFrames)++;
    ASSERT_EQ(sound->enabled(), up) << "frame " << frame << (up ? ", spikes up" : ", spikes down");
  }
  EXPECT_GT(upFrames, 200);
  EXPECT_GT(downFrames, 200);
}

TEST_F(TrapTest, FloatingTextsRiseForASecondAndEffectsEndWithTheirAnimation) {
  engine::GameObject* text = engine::CreateGameObject("text");
  text->AddComponent<TextController>()->speed = 2.0f;
  engine::Ref<engine::GameObject> textAlive(text);
  engine::GameObject* effect = engine::CreateGameObject("effect");
  effect->AddComponent<PriticleControler>();
  engine::Ref<engine::GameObject> effectAlive(effect);
  for (int frame = 0; frame < 30; ++frame) eng().RunFrame();
  // 30 frames are half a second, and at speed 2 the text has risen 1 unit.
  EXPECT_NEAR(text->transform().position().y, 1.0f, 0.05f);
  EXPECT_TRUE(effectAlive);
  effect->SendOperation("FinishAnim");  // the effect animation's last event
  eng().RunFrame();
  EXPECT_FALSE(effectAlive);
  // With the 30 frames and the single one before, this makes 60 frames, and the text must still be
  // there; three more take it past its second.
  for (int frame = 0; frame < 29; ++frame) eng().RunFrame();
  EXPECT_TRUE(textAlive);
  for (int frame = 0; frame < 3; ++frame) eng().RunFrame();
  EXPECT_FALSE(textAlive);
}

TEST_F(TrapTest, AGlobalLightIsOutOnlyInTheDungeon) {
  ASSERT_TRUE(eng().LoadSceneNow("TrapTestYard"));
  engine::GameObject* go = engine::CreateGameObject("sun");
  auto* light = go->AddComponent<engine::Light2D>(engine::Light2D::Kind::Global);
  go->AddComponent<GolLight>();
  eng().RunFrame();
  EXPECT_TRUE(light->enabled());

  ASSERT_TRUE(eng().LoadSceneNow("Loop"));
  go = engine::CreateGameObject("sun");
  light = go->AddComponent<engine::Light2D>(engine::Light2D::Kind::Global);
  auto* gol = go->AddComponent<GolLight>();
  eng().RunFrame();
  EXPECT_FALSE(light->enabled());

  // Each frame reads the scene recorded before the first one, not the one active now.
  gol->scene = "TrapTestYard";
  eng().RunFrame();
  EXPECT_TRUE(light->enabled());
}

}  // namespace
