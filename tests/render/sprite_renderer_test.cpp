// SpriteRenderer without drawing: its world bounds and its sprite-changed listeners.
#include "render/render_fixture.h"

namespace render_test {
namespace {

// Checks the bounds a SpriteRenderer derives from its sprite, pivot and transform, and the calls
// SetSprite makes to its listeners. Each test starts with a new renderer that has no sprite, so
// the first SetSprite(a) counts as a change. Listeners are held either by an id that has to be
// removed by hand or by a SpriteChangedSubscription, which removes its own when it goes out of
// scope.
class SpriteRendererTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    a = engine::MakeSprite("a", engine::Bitmap(16, 16));
    b = engine::MakeSprite("b", engine::Bitmap(16, 16));
    // The object's name is part of the warning that the unknown-name test expects.
    r = engine::CreateGameObject("weapon base")->AddComponent<engine::SpriteRenderer>();
  }
  engine::SpritePtr a, b;
  engine::SpriteRenderer* r = nullptr;
};

TEST_F(SpriteRendererTest, BoundsFollowPivotPositionScaleAndRotation) {
  struct Case {
    const char* label;
    glm::ivec2 pixels;
    glm::vec2 pivot;
    glm::vec3 position, euler, scale;
    glm::vec2 centre, size;
  };
  // At 16 pixels per unit, 32 by 16 pixels is 2 by 1 units, and scale (2, 3) makes that 4 by 3. In
  // the quarter turn the left-edge pivot puts the centre at (1, 0), which rotates to (0, 1) while
  // the size becomes 1 by 2.
  const Case cases[] = {
      {"centred", {16, 16}, {0.5f, 0.5f}, {2, 3, 0}, {0, 0, 0}, {1, 1, 1}, {2, 3}, {1, 1}},
      {"feet pivot", {16, 32}, {0.5f, 0.0f}, {0, 0, 0}, {0, 0, 0}, {1, 1, 1}, {0, 1}, {1, 2}},
      {"scaled", {32, 16}, {0.5f, 0.5f}, {1, 0, 0}, {0, 0, 0}, {2, 3, 1}, {1, 0}, {4, 3}},
      {"quarter turn", {32, 16}, {0.0f, 0.5f}, {0, 0, 0}, {0, 0, 90}, {1, 1, 1}, {0, 1}, {1, 2}},
      {"y half turn mirrors the pivot", {32, 16}, {0.0f, 0.5f}, {0, 0, 0}, {0, 180, 0}, {1, 1, 1}, {-1, 0}, {2, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    r->SetSprite(engine::MakeSprite("", engine::Bitmap(c.pixels.x, c.pixels.y), c.pivot));
    r->transform().SetPosition(c.position);
    r->transform().SetEulerAngles(c.euler);
    r->transform().SetLocalScale(c.scale);
    const engine::Bounds got = r->bounds();
    EXPECT_NEAR(got.center.x, c.centre.x, 1e-5f);
    EXPECT_NEAR(got.center.y, c.centre.y, 1e-5f);
    EXPECT_NEAR(got.size.x, c.size.x, 1e-5f);
    EXPECT_NEAR(got.size.y, c.size.y, 1e-5f);
  }
  // flipX mirrors about the pivot, like the drawing.
  r->transform().SetEulerAngles({0, 0, 0});
  // This builds on the last table row: its left-edge pivot, zero position and unit scale are still
  // set, so the flip moves the centre from x 1 to x -1.
  r->SetFlipX(true);
  EXPECT_NEAR(r->bounds().center.x, -1.0f, 1e-5f);
  r->SetSprite(engine::SpritePtr());
  EXPECT_EQ(r->bounds().size, glm::vec2(0.0f));
}

TEST_F(SpriteRendererTest, ListenersHearEachRealChangeOnce) {
  std::vector<std::string> heard;
  // The name is read from the renderer itself, so the list also shows that listeners run after the
  // new sprite is in place.
  engine::SpriteChangedSubscription sub(
      *r, [&](engine::SpriteRenderer& sr) { heard.push_back(sr.sprite() ? sr.sprite()->name : "(none)"); });
  r->SetSprite(a);
  r->SetSprite(a);  // the same sprite again is no change
  r->SetSprite(b);
  r->SetSprite(engine::SpritePtr());
  // The renderer already has no sprite, so this adds no entry.
  r->SetSprite(nullptr);
  r->SetSprite("a");  // by library name
  EXPECT_EQ(heard, (std::vector<std::string>{"a", "b", "(none)", "a"}));
}

TEST_F(SpriteRendererTest, ListenersRunInSubscriptionOrderAndMayLeaveWhileBeingTold) {
  std::vector<int> order;
  // Declared ahead of the first listener, which captures it by reference; the real id is stored
  // before any SetSprite runs.
  engine::SpriteRenderer::ListenerId second = 0;
  const auto first = r->AddSpriteChangedListener([&](engine::SpriteRenderer& sr) {
    order.push_back(1);
    sr.RemoveSpriteChangedListener(second);  // removed before its turn: it is not called
  });
  second = r->AddSpriteChangedListener([&](engine::SpriteRenderer&) { order.push_back(2); });
  engine::SpriteRenderer::ListenerId third = 0;
  third = r->AddSpriteChangedListener([&](engine::SpriteRenderer& sr) {
    order.push_back(3);
    sr.RemoveSpriteChangedListener(third);  // removes itself
  });
  r->SetSprite(a);
  r->SetSprite(b);
  // The first change runs 1, skips 2 and runs 3, which then leaves. The second runs only 1, whose
  // repeated removal of 2 has no effect.
  EXPECT_EQ(order, (std::vector<int>{1, 3, 1}));
  r->RemoveSpriteChangedListener(first);
  EXPECT_EQ(r->spriteChangedListenerCount(), 0u);
}

TEST_F(SpriteRendererTest, ASubscriptionRemovesExactlyItsOwnListener) {
  int kept = 0, dropped = 0;
  engine::SpriteChangedSubscription keep(*r, [&](engine::SpriteRenderer&) { ++kept; });
  {
    engine::SpriteChangedSubscription scoped(*r, [&](engine::SpriteRenderer&) { ++dropped; });
    r->SetSprite(a);
    // The move hands the listener over, so it still hears b and is removed once, when moved ends
    // at the closing brace.
    engine::SpriteChangedSubscription moved = std::move(scoped);
    EXPECT_FALSE(scoped.active());
    EXPECT_TRUE(moved.active());
    r->SetSprite(b);
  }
  r->SetSprite(a);
  // The kept listener hears a, b and a; the scoped one is gone before the last change.
  EXPECT_EQ(kept, 3);
  EXPECT_EQ(dropped, 2);
  EXPECT_EQ(r->spriteChangedListenerCount(), 1u);
}

TEST_F(SpriteRendererTest, ASubscriptionOutlivingItsRendererIsHarmless) {
  engine::SpriteChangedSubscription sub(*r, [](engine::SpriteRenderer&) {});
  engine::Destroy(&r->gameObject());
  // The frame completes the destruction; r dangles from here on and must not be used.
  eng().RunFrame();
  EXPECT_FALSE(sub.active());
  sub.Reset();  // nothing left to remove
}

TEST_F(SpriteRendererTest, AListenerThatThrowsIsLoggedAndTheOthersStillHear) {
  int later = 0;
  // The throwing listener is added first, so the other one is reached only if the loop goes on
  // after the exception.
  r->AddSpriteChangedListener([](engine::SpriteRenderer&) { throw std::runtime_error("boom"); });
  r->AddSpriteChangedListener([&](engine::SpriteRenderer&) { ++later; });
  engine::LogCapture log;
  r->SetSprite(a);
  EXPECT_EQ(later, 1);
  EXPECT_EQ(log.Texts(engine::LogLevel::Error).size(), 1u);
}

TEST_F(SpriteRendererTest, AnUnknownSpriteNameIsReported) {
  engine::LogCapture log;
  // Starting from a real sprite shows that an unknown name clears it and does not keep the old
  // one.
  r->SetSprite(a);
  r->SetSprite("no_such_sprite");
  EXPECT_EQ(r->sprite(), nullptr);
  EXPECT_TRUE(
      log.Has(engine::LogLevel::Warning, "Sprite 'no_such_sprite' not found for the renderer on 'weapon base'"));
}

}  // namespace
}  // namespace render_test
