// The privacy scene: consent on file skips it, the answers stay hidden until the text has been read to its
// end (however it is scrolled), and agreeing stores the consent and moves on.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/data/files.h"
#include "engine/input/input.h"
#include "engine/input/input_script.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "platform/privacy.h"
#include "platform_fixture.h"

namespace {

using engine::LogLevel;

// Consent is looked up once the scene runs, so a test that needs a consent file writes it before
// calling Start. The privacy pointer is only set by Start.
class PrivacySceneTest : public platform_test::PlatformTest {
 protected:
  // The ASSERT leaves only this helper, not the calling test: if the scene fails to load, the test
  // runs on with privacy still null.
  void Start() {
    ASSERT_TRUE(eng().LoadSceneNow("privacy"));
    eng().RunFrame();
    privacy = engine::FindObjectOfType<Privacy>();
  }
  // The stream is a temporary, so the file is flushed and closed when the statement ends, before
  // Start can read it.
  void WriteConsent(const std::string& text) {
    std::ofstream(engine::files::DataPath("/playerPrivacyData.json"), std::ios::binary) << text;
  }
  // False covers both an object that is switched off, itself or through a parent, and a name that
  // is not in the scene.
  bool Shown(const char* name) const {
    engine::GameObject* go = ObjectNamed(name);
    return go && go->activeInHierarchy();
  }
  engine::ScrollView* View() const { return engine::FindObjectOfType<engine::ScrollView>(); }
  Privacy* privacy = nullptr;
};

TEST_F(PrivacySceneTest, ConsentOnFileDecidesWhetherTheTextShows) {
  const struct {
    const char* file;  // nullptr: no file
    bool skips;
    bool logsError;
  } cases[] = {
      {nullptr, false, false},
      {"{\n    \"isAgree\": true\n}\n", true, false},
      {"{\n    \"isAgree\": false\n}\n", false, false},
      {"not json at all", false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file ? c.file : "(no file)");
    // All cases share one data folder, so the file of the case before must go first. Removing a
    // file that does not exist is no error.
    std::filesystem::remove(engine::files::DataPath("/playerPrivacyData.json"));
    if (c.file) WriteConsent(c.file);
    // Capturing begins before Start so that errors logged during the load count too.
    engine::LogCapture log;
    Start();
    eng().RunFrame();
    EXPECT_EQ(eng().activeSceneName(), c.skips ? "show" : "privacy");
    if (!c.skips) {
      EXPECT_FALSE(Shown("BlackBack"));
      EXPECT_TRUE(Shown("PrivacyText"));
    }
    EXPECT_EQ(!log.Texts(LogLevel::Error).empty(), c.logsError);
  }
}

TEST_F(PrivacySceneTest, TheWholeTextFitsAndEndsWhereTheAnswersAppear) {
  Start();
  engine::ScrollView* view = View();
  ASSERT_NE(view, nullptr);
  // The answers appear at textEnd, so it has to match the furthest scroll the view allows.
  EXPECT_FLOAT_EQ(view->maxScroll(), privacy->textEnd);
  ASSERT_NE(ObjectNamed("PrivacyText"), nullptr);
  const engine::Text* text = ObjectNamed("PrivacyText")->GetComponent<engine::Text>();
  const glm::vec2 box = text->GetComponent<engine::RectTransform>()->size();
  const float room = box.y;
  const float height = text->PreferredSize(box.x).y;
  EXPECT_LE(height, room) << "the last lines would be cut off";
  // With a box 1000 high, the text has to measure between 850 and 1000.
  EXPECT_GE(height, room * 0.85f) << "the end would be a long empty stretch";
}

TEST_F(PrivacySceneTest, AnswersStayHiddenUntilTheEnd) {
  Start();
  engine::ScrollView* view = View();
  // One unit short must still hide the answers, while textEnd itself is enough to show them.
  view->SetScroll(privacy->textEnd - 1.0f);
  eng().RunFrame();
  EXPECT_FALSE(Shown("Agree"));
  EXPECT_FALSE(Shown("Refuse"));
  view->SetScroll(privacy->textEnd);
  eng().RunFrame();
  EXPECT_TRUE(Shown("Agree"));
  EXPECT_TRUE(Shown("Refuse"));
}

TEST_F(PrivacySceneTest, KeysScrollTheTextAndEnterAgrees) {
  Start();
  // Enter does nothing while the answers are hidden.
  Key(SDLK_RETURN);
  EXPECT_EQ(eng().activeSceneName(), "privacy");
  Key(SDLK_PAGEDOWN);
  const float paged = View()->scroll();
  EXPECT_GT(paged, 300.0f);
  EXPECT_FALSE(Shown("Agree"));
  // Holding the down arrow glides on.
  engine::Input::Inject(engine::InputScript::MakeKey(SDLK_DOWN, true));
  // Half a second at 60 frames a second, so passing the check below takes more than 600 units a
  // second.
  eng().RunFrames(30);
  engine::Input::Inject(engine::InputScript::MakeKey(SDLK_DOWN, false));
  eng().RunFrame();
  EXPECT_GT(View()->scroll(), paged + 300.0f);
  Key(SDLK_END);
  EXPECT_TRUE(Shown("Agree"));
  EXPECT_FALSE(Shown("ReadHint"));
  Key(SDLK_RETURN);
  EXPECT_EQ(eng().activeSceneName(), "show");
  std::ifstream in(engine::files::DataPath("/playerPrivacyData.json"));
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // These are the same bytes as the consent case that skips the scene, so a stored agreement is
  // accepted on the next start.
  EXPECT_EQ(text, "{\n    \"isAgree\": true\n}\n");
}

TEST_F(PrivacySceneTest, RefusingQuits) {
  Start();
  View()->SetScroll(privacy->textEnd);
  eng().RunFrame();
  privacy->RefusePrivacy();
  EXPECT_TRUE(eng().quitRequested());
  // With no file written, the next start shows the text again, as in the "no file" case.
  EXPECT_FALSE(std::filesystem::exists(engine::files::DataPath("/playerPrivacyData.json")));
}

}  // namespace
