// Buttons: handler lists (code callbacks and named-operation bindings), press/release/click, interactable.
#include "engine/ui/button.h"

#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/image.h"
#include "engine/ui/widgets.h"
#include "ui_fixture.h"

namespace {

// Shared by the receivers and the captureless callbacks, so one list shows the order across both
// kinds of handler. It outlives a test, which is why SetUp clears it.
std::vector<std::string> gCalls;

class Receiver : public engine::Component {
 public:
  std::string tag = "R";
  void Heal(int n) { gCalls.push_back(tag + ".Heal " + std::to_string(n)); }
  void Open() { gCalls.push_back(tag + ".Open"); }
  // Throws on purpose, to show that one failing handler does not stop those after it.
  void Fail() { throw std::runtime_error("shop closed"); }
  const engine::OperationTable* Operations() const override {
    static const auto table =
        engine::OperationTable().Add("Heal", &Receiver::Heal).Add("Open", &Receiver::Open).Add("Fail", &Receiver::Fail);
    return &table;
  }
};

class Buttons : public ui_testing::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    gCalls.clear();
    canvas = MakeCanvas();
    // 200 x 100 units in the centre: screen x 540..740, y 310..410.
    button = engine::MakeButton(canvas->transform(), "Potion", "喝药",
                                engine::UiPlace::At({0.5f, 0.5f}, {0, 0}, {200, 100}));
    // Two receivers on one object, told apart by tag, show that a binding reaches each component
    // with the operation, in the order they were added.
    target = engine::CreateGameObject("Player");
    auto* a = target->AddComponent<Receiver>();
    a->tag = "A";
    auto* b = target->AddComponent<Receiver>();
    b->tag = "B";
  }
  engine::PointerRouter router;
  engine::Canvas* canvas = nullptr;
  engine::Button* button = nullptr;
  engine::GameObject* target = nullptr;
  // The first point is the button's centre; the second lies outside its rectangle on both axes.
  const glm::vec2 inside{640, 360}, outside{100, 100};
  const engine::PointerId finger{1, 7};
};

// The first callback is added before either binding and still runs after both, so the order
// between the two kinds does not follow the order of adding.
TEST_F(Buttons, ClickRunsBindingsInOrderOnEveryComponentThatKnowsTheOperationThenCallbacks) {
  button->onClick.AddListener([] { gCalls.push_back("callback 1"); });
  button->onClick.AddBinding(target, "Heal", 50);
  button->onClick.AddBinding(target, "Open");
  button->onClick.AddListener([] { gCalls.push_back("callback 2"); });
  button->Click();
  EXPECT_EQ(gCalls,
            (std::vector<std::string>{"A.Heal 50", "B.Heal 50", "A.Open", "B.Open", "callback 1", "callback 2"}));
}

TEST_F(Buttons, RemoveAllListenersDropsCallbacksButKeepsTheSceneBindings) {
  const int first = button->onClick.AddListener([] { gCalls.push_back("old"); });
  button->onClick.AddListener([] { gCalls.push_back("old 2"); });
  button->onClick.AddBinding(target, "Open");
  button->onClick.RemoveListener(first);
  // Two callbacks less the one removed by its id leave 1; the binding is not part of this count.
  EXPECT_EQ(button->onClick.listenerCount(), 1u);
  button->onClick.RemoveAllListeners();
  button->onClick.AddListener([] { gCalls.push_back("new"); });
  button->Click();
  EXPECT_EQ(gCalls, (std::vector<std::string>{"A.Open", "B.Open", "new"}));
}

TEST_F(Buttons, BadHandlersAreReportedAndTheRestStillRun) {
  engine::LogCapture log;
  button->onClick.AddBinding(target, "Fly");
  button->onClick.AddBinding(target, "Fail");
  engine::GameObject* gone = engine::CreateGameObject("Chest");
  button->onClick.AddBinding(gone, "Open");
  // The binding outlives its target. The warning can still name 'Chest', so the click must not
  // need the destroyed object to report it.
  engine::Destroy(gone);
  button->onClick.AddListener([] { throw std::runtime_error("boom"); });
  button->onClick.AddListener([] { gCalls.push_back("still here"); });
  button->Click();
  EXPECT_EQ(gCalls, (std::vector<std::string>{"still here"}));
  EXPECT_TRUE(log.Has(engine::LogLevel::Warning, "Button 'Potion': no component on 'Player' has the operation Fly"));
  EXPECT_TRUE(log.Has(engine::LogLevel::Warning, "Button 'Potion': the object 'Chest' bound to Open is gone"));
  EXPECT_EQ(log.Texts(engine::LogLevel::Error).size(), 3u);  // two Receivers threw in Fail, one callback threw
}

TEST_F(Buttons, PressAndReleaseFireForEveryTouchAndClickOnlyWhenReleasedOverTheButton) {
  button->onPress.AddListener([] { gCalls.push_back("press"); });
  button->onRelease.AddListener([] { gCalls.push_back("release"); });
  button->onClick.AddListener([] { gCalls.push_back("click"); });

  EXPECT_TRUE(router.Down(finger, inside));
  EXPECT_TRUE(button->pressed());
  // This lift is at 690, 380, moved but still over the button, so it counts as a click.
  router.Up(finger, inside + glm::vec2(50, 20));
  EXPECT_FALSE(button->pressed());
  router.Down(finger, inside);
  router.Move(finger, outside);
  router.Up(finger, outside);  // dragged off: released, not clicked
  EXPECT_EQ(gCalls, (std::vector<std::string>{"press", "release", "click", "press", "release"}));
}

TEST_F(Buttons, NonInteractableButtonsSwallowTouchesAndDoNothing) {
  button->onPress.AddListener([] { gCalls.push_back("press"); });
  button->onClick.AddListener([] { gCalls.push_back("click"); });
  button->SetInteractable(false);
  EXPECT_TRUE(router.Down(finger, inside));  // the UI took it: the world must not see it
  router.Up(finger, inside);
  // Calling Click directly must be blocked as well, not only touches that come through the router.
  button->Click();
  EXPECT_TRUE(gCalls.empty());
  auto* img = button->GetComponent<engine::Image>();
  EXPECT_EQ(img->stateTint, button->disabledTint);
}

// Hiding ends the hold at once with a release and no click. A handler that started something on
// press therefore gets its matching end, and the router keeps no hold on the finger.
TEST_F(Buttons, HidingAHeldButtonReleasesIt) {
  button->onRelease.AddListener([] { gCalls.push_back("release"); });
  button->onClick.AddListener([] { gCalls.push_back("click"); });
  router.Down(finger, inside);
  button->gameObject().SetActive(false);
  EXPECT_EQ(gCalls, (std::vector<std::string>{"release"}));
  router.Up(finger, inside);  // the finger lifts later: nothing more
  EXPECT_EQ(gCalls, (std::vector<std::string>{"release"}));
  EXPECT_EQ(router.heldCount(), 0u);
}

TEST_F(Buttons, AClickHandlerMayRebindItsOwnButton) {
  button->onClick.AddListener([this] {
    // The callback removes itself while it is running and goes on using its captured pointer, so
    // the click must keep it alive until it returns. The replacement waits for the next click: the
    // first click adds only \"first\", the second only \"second\".
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener([] { gCalls.push_back("second"); });
    gCalls.push_back("first");
  });
  button->Click();
  button->Click();
  EXPECT_EQ(gCalls, (std::vector<std::string>{"first", "second"}));
}

}  // namespace
