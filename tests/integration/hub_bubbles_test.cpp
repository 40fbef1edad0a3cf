// Every offer can be read: wherever a hub character stands and from wherever the player talks to it, its bubble
// lies whole on the screen, clear of the HUD's widgets and of the player, and the HUD hides no player.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "content/scenes/home_scene.h"
#include "content/scenes/hub_characters.h"
#include "economy/npc.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/render_service.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/touch_controls.h"
#include "support/engine_fixture.h"

namespace {

struct ScreenBox {
  std::string name;
  glm::vec4 rect;  // x, y top-left, +y down
};

float Overlap(const glm::vec4& a, const glm::vec4& b) {
  const float w = std::min(a.x + a.z, b.x + b.z) - std::max(a.x, b.x);
  const float h = std::min(a.y + a.w, b.y + b.w) - std::max(a.y, b.y);
  return w > 0.0f && h > 0.0f ? w * h : 0.0f;
}

class HubBubblesTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Measured on the layout of a 1280x720 screen; drawn only when someone wants to look.
    shots = std::getenv("VELLMORA_BUBBLE_SHOTS");
    if (shots) {
      ASSERT_TRUE(engine::InstallOffscreenRenderer(1280, 720));
    }
    // The fullest HUD, a phone's: the stick and the round buttons show (on a desktop they wait for a touch).
    eng().service<engine::TouchUse>().SetMode(engine::TouchControlsMode::Shown);
    ASSERT_TRUE(eng().LoadSceneNow("Home"));
    eng().RunFrames(2);
    player = engine::FindWithTag("Player");
    ASSERT_TRUE(player);
  }

  static engine::GameObject* Named(std::string_view name) {
    for (engine::GameObject* go : engine::Engine::Get().scene().AllObjects())
      if (go->name() == name && go->activeInHierarchy()) return go;
    return nullptr;
  }

  /// The HUD's widgets as a player sees them: the drawn part of each (a touch button's art, not its larger
  /// invisible touch area). Hidden ones are not there.
  static std::vector<ScreenBox> HudWidgets() {
    const char* names[] = {"Status",          "MenuButton",     "HelpButton",     "AttributeButton", "MinMapButton",
                           "InventoryButton", "MinMap",         "Joystick",       "AttackButton",    "SkillButton",
                           "BackJumpButton",  "InventoryPanel", "InteractButton", "SmallSpButton"};
    std::vector<ScreenBox> out;
    engine::Canvas* hud = nullptr;
    for (engine::Canvas* canvas : engine::Canvas::ActiveCanvases())
      if (canvas->gameObject().name() == "HUD") hud = canvas;
    if (!hud) return out;
    for (const engine::Canvas::Placed& p : hud->Layout()) {
      const engine::GameObject& go = p.element->gameObject();
      for (const char* name : names) {
        if (go.name() != name) continue;
        const engine::Transform* art = go.transform().Find("Art");
        const glm::vec4 rect =
            art ? hud->ScreenRectOf(*art->gameObject().GetComponent<engine::RectTransform>()) : p.screenRect;
        out.push_back({name, rect});
      }
    }
    return out;
  }

  /// The bubble (or the brazier's prompt) of a character, as drawn.
  static std::optional<glm::vec4> BubbleOf(engine::GameObject& character) {
    for (const char* hanger : {"Bubble", "Prompt"}) {
      engine::Transform* t = character.transform().Find(hanger);
      if (!t || !t->gameObject().activeInHierarchy()) continue;
      auto* canvas = t->gameObject().GetComponent<engine::Canvas>();
      for (const engine::Canvas::Placed& p : canvas->Layout())
        if (p.element->gameObject().name() == "Panel") return p.screenRect;
    }
    return std::nullopt;
  }

  glm::vec4 PlayerOnScreen() const {
    const engine::Bounds b = player->GetComponentInChildren<engine::SpriteRenderer>()->bounds();
    const glm::vec2 low = engine::Canvas::WorldToScreen({b.min(), 0.0f});
    const glm::vec2 high = engine::Canvas::WorldToScreen({b.max(), 0.0f});
    return {std::min(low.x, high.x), std::min(low.y, high.y), std::abs(high.x - low.x), std::abs(high.y - low.y)};
  }

  void Stand(glm::vec2 at) {
    player->GetComponent<engine::Rigidbody2D>()->SetPosition(at);
    eng().RunFrames(45);  // the camera catches up
  }

  /// Checks the bubble of `character` standing at `place` with the player at `at`.
  void CheckBubble(engine::GameObject& character, const std::string& where) {
    eng().RunFrames(2);
    const std::optional<glm::vec4> bubble = BubbleOf(character);
    ASSERT_TRUE(bubble) << character.name() << " " << where << ": no bubble shows";
    const glm::vec4 b = *bubble;
    const float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
    EXPECT_TRUE(b.x >= 0.0f && b.y >= 0.0f && b.x + b.z <= w && b.y + b.w <= h)
        << character.name() << " " << where << ": the bubble leaves the screen " << b.x << "," << b.y << " " << b.z
        << "x" << b.w;
    for (const ScreenBox& widget : HudWidgets())
      EXPECT_EQ(Overlap(b, widget.rect), 0.0f) << character.name() << " " << where << ": under " << widget.name;
    EXPECT_EQ(Overlap(b, PlayerOnScreen()), 0.0f) << character.name() << " " << where << ": over the player";
    if (shots) engine::SaveScreenshot(std::string(shots) + "/" + character.name() + "_" + where + ".png");
  }

  engine::GameObject* player = nullptr;
  /// A folder to write each checked frame to (VELLMORA_BUBBLE_SHOTS), or none.
  const char* shots = nullptr;
};

/// Where a player talks to a character from: below it, and from the side that faces the room's middle.
std::vector<std::pair<std::string, glm::vec2>> Approaches(glm::vec2 place) {
  std::vector<std::pair<std::string, glm::vec2>> out;
  const float lowest = -static_cast<float>(HomeRoom::halfHeight) + 0.6f;
  out.emplace_back("below", glm::vec2(place.x, std::max(place.y - 0.75f, lowest)));
  if (place.y - 0.75f < lowest) out.back() = {"above", {place.x, place.y + 0.75f}};
  out.emplace_back("beside", glm::vec2(place.x + (place.x > 0.0f ? -0.75f : 0.75f), place.y));
  return out;
}

TEST_F(HubBubblesTest, EveryPlaceShowsItsOfferWholeAndClearOfTheHud) {
  const HubLayout& layout = HubCharacters();
  ASSERT_EQ(layout.placed.size() + layout.spots.size(), 16u) << "six characters of their own, ten spots";
  for (const auto& [name, at] : layout.placed) {
    engine::GameObject* character = Named("npc_" + name);
    ASSERT_TRUE(character) << name;
    for (const auto& [side, stand] : Approaches(at)) {
      Stand(stand);
      CheckBubble(*character, side);
    }
  }
  // The spots: each character the spawner may put there (those this visit's rotation left out are made here).
  std::vector<engine::GameObject*> spotCharacters;
  for (const std::string& name : layout.spotCharacters)
    if (engine::GameObject* c = Named("npc_" + name)) {
      spotCharacters.push_back(c);
    } else if (const HubCharacter* record = FindHubCharacter(layout, name)) {
      spotCharacters.push_back(engine::Instantiate(HubCharacterTemplate(*record), {40.0f, 40.0f, 0.0f}));
    }
  ASSERT_EQ(spotCharacters.size(), layout.spots.size());
  for (std::size_t s = 0; s < layout.spots.size(); ++s) {
    const glm::vec2 spot = layout.spots[s];
    for (const auto& [side, stand] : Approaches(spot)) {
      for (engine::GameObject* c : spotCharacters) c->transform().SetPosition({40.0f, 40.0f, 0.0f});
      Stand(stand);
      for (engine::GameObject* c : spotCharacters) {
        c->transform().SetPosition(glm::vec3(spot, 0.0f));
        CheckBubble(*c, "spot" + std::to_string(s) + "_" + side);
        c->transform().SetPosition({40.0f, 40.0f, 0.0f});
      }
    }
  }
}

TEST_F(HubBubblesTest, TheHudHidesNoPlayerTalkingToACharacter) {
  const HubLayout& layout = HubCharacters();
  std::vector<glm::vec2> places = layout.spots;
  for (const auto& placed : layout.placed) places.push_back(placed.second);
  for (const glm::vec2 place : places)
    for (const auto& [side, stand] : Approaches(place)) {
      Stand(stand);
      for (const ScreenBox& widget : HudWidgets())
        EXPECT_EQ(Overlap(PlayerOnScreen(), widget.rect), 0.0f)
            << "by " << place.x << "," << place.y << " (" << side << "): the player is under " << widget.name;
    }
}

}  // namespace
