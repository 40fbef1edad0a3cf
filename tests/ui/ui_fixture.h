#pragma once
// A headless engine with a 1280x720 screen and helpers that lay out UI elements in a few lines.
#include <string>

#include "engine/object/api.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "support/engine_fixture.h"

namespace ui_testing {

class UiTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::Screen::SetSize(1280, 720);
  }
  void TearDown() override {
    EngineTest::TearDown();
    engine::Screen::SetSize(1280, 720);
  }

  engine::Canvas* MakeCanvas(int order = 0, std::string name = "Canvas") {
    engine::GameObject* go = engine::CreateGameObject(std::move(name));
    auto* c = go->AddComponent<engine::Canvas>();
    c->sortingOrder = order;
    return c;
  }

  /// A fixed-size element anchored at `anchor` (pivot there too), `pos` away from it, in canvas units.
  engine::GameObject* Element(engine::Component& parent, std::string name, glm::vec2 anchor, glm::vec2 pos,
                              glm::vec2 size) {
    engine::GameObject* go = engine::CreateGameObject(std::move(name), &parent.transform());
    auto* rt = go->AddComponent<engine::RectTransform>();
    rt->SetAnchor(anchor);
    rt->anchoredPosition = pos;
    rt->sizeDelta = size;
    return go;
  }
};

}  // namespace ui_testing
