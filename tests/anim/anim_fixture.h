#pragma once
// Animator tests: an object with a SpriteRenderer, an Animator and a component that writes down every
// animation event it receives (with the argument and the animator's clock at that moment).
#include <string>
#include <vector>

#include "engine/anim/animation_library.h"
#include "engine/anim/animator.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "support/engine_fixture.h"

namespace anim_test {

struct Received {
  std::string op;
  engine::OpArg arg;
  bool operator==(const Received&) const = default;
};

class EventLog : public engine::Component {
 public:
  std::vector<Received> got;
  std::vector<std::string> ops() const {
    std::vector<std::string> out;
    for (const auto& r : got) out.push_back(r.op);
    return out;
  }
  // An event operation may jump the animator elsewhere; tests set this to see the rest of the clip stop.
  std::string playOnJump;

  const engine::OperationTable* Operations() const override {
    static const auto table = engine::OperationTable(Component::Operations())
                                  .AddFn("A", [](Component& c, const engine::OpArg& a) { Log(c, "A", a); })
                                  .AddFn("B", [](Component& c, const engine::OpArg& a) { Log(c, "B", a); })
                                  .AddFn("C", [](Component& c, const engine::OpArg& a) { Log(c, "C", a); })
                                  .AddFn("D", [](Component& c, const engine::OpArg& a) { Log(c, "D", a); })
                                  .AddFn("Finish", [](Component& c, const engine::OpArg& a) { Log(c, "Finish", a); })
                                  .AddFn("Jump", [](Component& c, const engine::OpArg& a) {
                                    Log(c, "Jump", a);
                                    auto& self = static_cast<EventLog&>(c);
                                    if (!self.playOnJump.empty())
                                      self.GetComponent<engine::Animator>()->Play(self.playOnJump);
                                  });
    return &table;
  }

 private:
  static void Log(Component& c, const char* op, const engine::OpArg& a) {
    static_cast<EventLog&>(c).got.push_back({op, a});
  }
};

/// Sprites "f0".."f9": 1x1 pixel textures, so clips can name frames.
inline void RegisterFrameSprites() {
  for (int i = 0; i < 10; ++i)
    engine::MakeSprite("f" + std::to_string(i),
                       engine::Bitmap(1, 1, engine::Rgba(static_cast<std::uint8_t>(i * 20), 0, 0)));
}

class AnimTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The game's own clips load on first use; get that done here so no test's log capture sees it
    // (TheGamesOwnAnimationDataLoadsCleanly looks at those files on its own).
    engine::AnimationLibrary::EnsureAssetsLoaded();
    RegisterFrameSprites();
    go = engine::CreateGameObject("hero");
    renderer = go->AddComponent<engine::SpriteRenderer>();
    anim = go->AddComponent<engine::Animator>();
    events = go->AddComponent<EventLog>();
  }
  /// Loads animation JSON that must load without errors.
  void Load(const std::string& json) {
    engine::LogCapture log;
    engine::AnimationLibrary::LoadJson(json, "test");
    ASSERT_TRUE(log.Texts(engine::LogLevel::Error).empty()) << log.Texts(engine::LogLevel::Error).front();
  }
  void Use(const std::string& controller) { ASSERT_TRUE(anim->SetController(controller)); }

  engine::GameObject* go = nullptr;
  engine::SpriteRenderer* renderer = nullptr;
  engine::Animator* anim = nullptr;
  EventLog* events = nullptr;
};

}  // namespace anim_test
