// Every screen in both languages, at full and at the smallest UI size: no label is wider or taller than its
// box, no two labels of one panel overlap, and no text is missing from a table. And a language change reaches
// an open bubble at once.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "economy/npc.h"
#include "engine/data/files.h"
#include "engine/base/log.h"
#include "engine/object/notices.h"
#include "engine/render/screen.h"
#include "engine/settings/settings.h"
#include "engine/data/texts.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/painter.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "run_fixture.h"
#include "shell/confirm_dialog.h"
#include "shell/settings_menu.h"

namespace {

using engine::Language;

// Lays out the active canvases, measures the text on them and reports what does not fit, then
// takes the game through its screens to find such places. Misfits does the measuring: it compares
// labels only within one group and excuses those hidden under a cover. TextFitTest runs the same
// tour for each pair of language and UI scale, bringing up a state and then calling Check on it.
// LanguageSwitchTest instead keeps hold of two labels while the language changes around them.
// Language and user scale are shared by the whole process, so the fixtures set them back in
// TearDown.
std::string PathOf(const engine::GameObject& go) {
  std::string path = go.name();
  for (const engine::Transform* t = go.transform().parent(); t; t = t->parent())
    path = t->gameObject().name() + "/" + path;
  return path;
}

/// The part of a canvas a label belongs to: the canvas's child it sits under (a panel, the HUD's edges).
const engine::GameObject* GroupOf(const engine::GameObject& go, const engine::Canvas& canvas) {
  // Climbs until the parent is the canvas: for a label at Canvas/Panel/Row/Label the answer is
  // Panel. An object outside the canvas ends at its topmost ancestor.
  const engine::GameObject* group = &go;
  while (group->transform().parent() && &group->transform().parent()->gameObject() != &canvas.gameObject())
    group = &group->transform().parent()->gameObject();
  return group;
}

// Rectangles are x, y, width, height. They must share more than one pixel on both axes: two boxes
// 10 wide, at x 0 and x 9, share exactly one and do not count.
bool Overlap(glm::vec4 a, glm::vec4 b) {
  constexpr float kSlack = 1.0f;  // antialiased edges may touch
  return a.x + kSlack < b.x + b.z && b.x + kSlack < a.x + a.z && a.y + kSlack < b.y + b.w && b.y + kSlack < a.y + a.w;
}

// Shared edges count as inside, and there is no slack here: ink that sticks out of a cover by a
// fraction of a pixel is not contained.
bool Contains(glm::vec4 outer, glm::vec4 inner) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.z <= outer.x + outer.z &&
         inner.y + inner.w <= outer.y + outer.w;
}

/// Whether the ink of `earlier` lies under a (nearly) opaque cover that holds `later` and not `earlier`: a locked
/// slot's cover over its number, the full map over the HUD's buttons. What is covered cannot be read over anyway.
bool Covered(glm::vec4 ink, const engine::GameObject& earlier, const engine::GameObject& later,
             const std::map<const engine::GameObject*, glm::vec4>& rects) {
  // Starts at the parent, so an image on the later object itself is not taken for a cover. The
  // walk can stop at the first ancestor that also holds the earlier label, since everything above
  // holds both too.
  for (const engine::Transform* t = later.transform().parent(); t; t = t->parent()) {
    if (earlier.transform().IsChildOf(*t)) break;  // a panel holding both covers neither
    const engine::Image* cover = t->gameObject().GetComponent<engine::Image>();
    const auto rect = rects.find(&t->gameObject());
    if (cover && cover->enabled() && cover->color.a >= 0.8f && rect != rects.end() && Contains(rect->second, ink))
      return true;
  }
  return false;
}

/// What does not fit on the screen as it is now: labels larger than their boxes, labels of one group drawn
/// over each other.
std::vector<std::string> Misfits(const std::string& screen) {
  struct Shown {
    std::string where;
    // The rectangle of the composed text itself, not of its box. Two boxes may overlap freely as
    // long as the words in them do not.
    glm::vec4 ink;
    const engine::GameObject* group;
    const engine::GameObject* label;
    const engine::Canvas::Placed* placed;  // its place in the drawing order
  };
  std::vector<std::string> out;
  for (engine::Canvas* canvas : engine::Canvas::ActiveCanvases()) {
    const float scale = canvas->scaleFactor();
    // Collected afresh for each canvas, so labels of different canvases are never compared with
    // each other.
    std::vector<Shown> shown;
    std::map<const engine::GameObject*, glm::vec4> rects;
    std::vector<const engine::Canvas::Placed*> buttons;
    // Must stay alive and unchanged until the loops below are done: buttons and shown keep
    // pointers into it, and the order of those addresses stands for the drawing order.
    const std::vector<engine::Canvas::Placed> placed = canvas->Layout();
    for (const engine::Canvas::Placed& p : placed) {
      // Recorded for every element before labels are filtered out, because Covered later looks up
      // plain images here.
      rects[&p.element->gameObject()] = p.screenRect;
      if (p.element->GetComponent<engine::Button>()) buttons.push_back(&p);
      const engine::Text* text = p.element->GetComponent<engine::Text>();
      if (!text || !text->enabled() || text->text().empty()) continue;
      const glm::vec4 box = p.screenRect;
      const auto layout =
          engine::UiPainter::LayoutText(text->runs(), scale, text->wrap ? box.z : 0.0f, text->lineSpacing);
      const std::string where = fmt::format("{}: {} \"{}\"", screen, PathOf(p.element->gameObject()), text->text());
      // One pixel of tolerance for rounding: 121 px in a box of 120 passes, 121.5 is reported.
      if (layout.width > box.z + 1.0f || layout.height > box.w + 1.0f)
        out.push_back(
            fmt::format("{} takes {}x{} px in a box of {}x{}", where, layout.width, layout.height, box.z, box.w));
      // Alignment decides where in the box the text starts, so the ink is placed from this corner
      // and not from the box's own.
      const glm::vec2 at = engine::UiPainter::ComposedTextCorner(layout, box, text->alignment);
      shown.push_back({where,
                       {at.x, at.y, layout.width, layout.height},
                       GroupOf(p.element->gameObject(), *canvas),
                       &p.element->gameObject(),
                       &p});
    }
    // Each pair is visited once, and since shown is filled in drawing order, i is always the label
    // drawn first, as Covered expects.
    for (std::size_t i = 0; i < shown.size(); ++i)
      for (std::size_t j = i + 1; j < shown.size(); ++j)
        if (shown[i].group == shown[j].group && Overlap(shown[i].ink, shown[j].ink) &&
            !Covered(shown[i].ink, *shown[i].label, *shown[j].label, rects))
          out.push_back(fmt::format("{} overlaps {}", shown[i].where, shown[j].where));
    // A button drawn over a label of its own group hides the words under it.
    for (const Shown& label : shown)
      for (const engine::Canvas::Placed* b : buttons) {
        const engine::GameObject& button = b->element->gameObject();
        // Skips buttons drawn before the label, which lie beneath it, buttons of other groups, and
        // the button whose own caption the label is.
        if (b < label.placed || GroupOf(button, *canvas) != label.group ||
            label.label->transform().IsChildOf(button.transform()))
          continue;
        if (Overlap(label.ink, b->screenRect) && !Covered(label.ink, *label.label, button, rects))
          out.push_back(fmt::format("{} runs under the button {}", label.where, PathOf(button)));
      }
  }
  return out;
}

// One run of the tour: gtest hands each fixture a single Look, and SetUp applies both fields
// before any scene is loaded by the test.
struct Look {
  Language language;
  float uiScale;
};

class TextFitTest : public run_testing::RunTest, public ::testing::WithParamInterface<Look> {
 protected:
  void SetUp() override {
    RunTest::SetUp();
    // Misfits are judged in pixels, so the screen size is fixed to make every run measure the same
    // boxes.
    engine::Screen::SetSize(1280, 720);
    engine::Canvas::SetUserScale(GetParam().uiScale);
    engine::Texts::Get().Force(GetParam().language);
  }
  void TearDown() override {
    engine::Texts::Get().Force(Language::Chinese);
    engine::Canvas::SetUserScale(1.0f);
    RunTest::TearDown();
  }
  /// Checks the screen as it is after a few frames.
  void Check(const std::string& screen, int frames = 3) {
    // Layout and text follow a state change only as frames run, so measuring comes after them;
    // slower screens ask for more than three.
    eng().RunFrames(frames);
    // ADD_FAILURE does not end the test, so one run lists every misfit on every screen.
    for (const std::string& misfit : Misfits(screen)) ADD_FAILURE() << misfit;
    screens_.push_back(screen);
  }
  /// Opens a HUD panel with its operation, checks it, closes it again.
  void CheckPanel(const char* screen, const char* open, const char* close = nullptr) {
    Hud().gameObject().SendOperation(open);
    Check(screen);
    // Without a close operation the opening one is sent twice and works as a toggle; the map has
    // separate operations for the two.
    Hud().gameObject().SendOperation(close ? close : open);
    eng().RunFrame();
  }
  void CheckHub() {
    ASSERT_TRUE(eng().LoadSceneNow("Home"));
    Check("hub", 30);
    Hud().ShowSmallSp();  // the guide comes when called
    eng().RunFrame();
    auto* body = engine::FindWithTag("Player")->GetComponent<engine::Rigidbody2D>();
    for (engine::GameObject* character : engine::FindGameObjectsWithTag("box")) {
      // The tag is also looked up on objects that may not be characters, so those without an Npc
      // are passed over.
      if (!character->GetComponent<Npc>()) continue;
      // Puts the player just below the character, close enough for its bubble to open within the
      // four frames of the check.
      body->SetPosition(glm::vec2(character->transform().position()) + glm::vec2(0.0f, -0.4f));
      Check("bubble of " + character->name(), 4);
    }
    CheckPanel("help", "OpenGameExplain");
    CheckPanel("attributes", "IsAttributeMenu");
    CheckPanel("map", "MapStart", "MapStop");
    CheckPanel("weapon page", "isItemOrWeaponMenu");
    Hud().MenuStart();
    Check("pause menu");
    for (const char* ask : {"AskNewGame", "AskContinueGame"}) {
      Hud().gameObject().SendOperation(ask);
      Check(std::string("confirm of ") + ask);
      Hud().confirmDialog->gameObject().SendOperation("Cancel");
      eng().RunFrame();
    }
    Hud().OpenSettings();
    Check("settings");
    Hud().CloseSettings();
    // The same call that opened the pause menu closes it, so the revive prompts below are measured
    // without it.
    Hud().MenuStart();
    eng().RunFrame();

    // The three prompts build on each other: death offers the free revive, emptying aliveNum[0]
    // moves on to the video, and a failed video leaves gold. The order cannot be changed.
    Death().isAlive = false;
    Check("revive prompt, free revive");
    Death().aliveNum[0] = 0.0f;
    Check("revive prompt, video");
    Hud().VideoLoadFailed();
    Check("revive prompt, gold");
    // Brings the player back to life, so the death prompt does not follow into the scenes checked
    // next.
    Death().isAlive = true;
  }
  std::vector<std::string> screens_;
};

TEST_P(TextFitTest, EveryScreenFits) {
  // Created before the first scene, so that it catches the warnings of the whole tour for the
  // check at the end.
  engine::LogCapture log;
  CheckHub();

  ASSERT_TRUE(eng().LoadSceneNow("Loop"));
  Check("dungeon", 30);
  // The longest notice a player meets.
  engine::Notices::Get().Post(engine::Tr("notice.videoFailed"));
  Check("dungeon with a notice");

  ASSERT_TRUE(eng().LoadSceneNow("privacy"));
  Check("privacy");
  engine::ScrollView* view = engine::FindObjectOfType<engine::ScrollView>();
  ASSERT_NE(view, nullptr);
  // Only part of a scrolled text is in view at a time, so the page is measured once at the top and
  // once at its end.
  view->SetScroll(view->maxScroll());
  Check("privacy read to the end", 10);

  ASSERT_TRUE(eng().LoadSceneNow("show"));
  Check("start screen with the splash ad");
  // The 400 frames give the splash ad time to go away and uncover the start screen itself.
  Check("start screen", 400);
  for (const char* scene : {"training", "sandbox"}) {
    ASSERT_TRUE(eng().LoadSceneNow(scene));
    Check(scene, 10);
  }
  for (const auto& line : log.Texts(engine::LogLevel::Warning))
    EXPECT_EQ(line.find("is missing in"), std::string::npos) << line;
  // Guards against a tour that quietly checks too little. The fixed screens make 20, 12 in the hub
  // and 8 after it, so at least five character bubbles must have been found as well.
  EXPECT_GE(screens_.size(), 25u);
}

INSTANTIATE_TEST_SUITE_P(BothLanguagesAndSizes, TextFitTest,
                         ::testing::Values(Look{Language::Chinese, 1.0f}, Look{Language::English, 1.0f},
                                           Look{Language::Chinese, engine::Settings::kMinUiScale},
                                           Look{Language::English, engine::Settings::kMinUiScale}),
                         [](const auto& info) {
                           // gtest allows only letters, digits and underscores in these names,
                           // hence the word Percent. Adding 0.5 rounds before the cast cuts off
                           // the fraction, so 69.99 becomes 70.
                           return fmt::format("{}At{}Percent", engine::LanguageCode(info.param.language),
                                              static_cast<int>(info.param.uiScale * 100.0f + 0.5f));
                         });

class LanguageSwitchTest : public run_testing::RunTest {
 protected:
  void TearDown() override {
    // The test makes a language choice through the settings menu; it is withdrawn first, then
    // Chinese is forced again as the language the other tests start from.
    engine::Texts::Get().Choose(std::nullopt);
    engine::Texts::Get().Force(Language::Chinese);
    RunTest::TearDown();
  }
};

TEST_F(LanguageSwitchTest, ChangingTheLanguageInTheSettingsChangesAnOpenBubbleAtOnce) {
  ASSERT_TRUE(eng().LoadSceneNow("Home"));
  eng().RunFrames(30);
  engine::GameObject* shop = engine::FindWithTag("Player");
  for (engine::GameObject* character : engine::FindGameObjectsWithTag("box"))
    if (character->name().find("potion_shop") != std::string::npos) shop = character;
  ASSERT_NE(shop->GetComponent<Npc>(), nullptr) << "no potion shop in the hub";
  engine::FindWithTag("Player")->GetComponent<engine::Rigidbody2D>()->SetPosition(
      glm::vec2(shop->transform().position()) + glm::vec2(0.0f, -0.4f));
  eng().RunFrames(4);
  // Both labels are held by reference across the change, so the checks afterwards read the same
  // objects and not newly found ones.
  const engine::Text& bubble = *shop->GetComponent<Npc>()->dioTmp.get();
  // The Chinese bubble has to be open before the switch, or its absence afterwards would prove
  // nothing.
  ASSERT_NE(bubble.text().find("需要"), std::string::npos) << bubble.text();
  const engine::Text& menuLabel =
      *Hud().MenuImage->transform().Find("Resume")->Find("Label")->gameObject().GetComponent<engine::Text>();
  EXPECT_EQ(menuLabel.text(), "回到游戏");

  Hud().MenuStart();
  Hud().OpenSettings();
  eng().RunFrame();
  Hud().settingsMenu->GetComponent<SettingsMenu>()->ToggleLanguage();
  Hud().CloseSettings();
  Hud().MenuStart();
  // A single frame, with the player left standing where he was: the new words must come from the
  // language change, not from walking up to the shop again.
  eng().RunFrame();

  EXPECT_EQ(bubble.text().find("需要"), std::string::npos) << bubble.text();
  EXPECT_NE(bubble.text().find("gold"), std::string::npos) << bubble.text();
  EXPECT_EQ(menuLabel.text(), "Resume");
  const auto saved = engine::SettingsFromJson(*engine::files::ReadText(engine::files::DataPath("settings.json")));
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->language, "en");
}

}  // namespace
