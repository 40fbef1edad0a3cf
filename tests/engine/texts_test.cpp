// The language tables: a key finds its text in the language in use, a gap in one language shows the Chinese
// with one warning, a damaged file is refused with its name and line, and labels bound to a key follow a change.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/object/api.h"
#include "engine/data/files.h"
#include "engine/base/log.h"
#include "engine/data/texts.h"
#include "engine/ui/text.h"
#include "support/engine_fixture.h"

namespace {

using engine::Language;
using engine::Texts;

// Gives every test its own asset folder with a text directory, which Tables fills. In TearDown the
// folder is dropped before Reload, so the next look-up cannot read this test's tables again, and
// the language is forced back to Chinese for the tests that follow.
class TextsTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    folder_ = dataFolder() + "/assets";
    std::filesystem::create_directories(folder_ + "/text");
    engine::files::SetAssetFolder(folder_);
  }
  void TearDown() override {
    engine::files::SetAssetFolder("");
    Texts::Get().Choose(std::nullopt);
    Texts::Get().Force(Language::Chinese);
    Texts::Get().Reload();
    EngineTest::TearDown();
  }
  /// Writes both tables and has the next look-up read them.
  void Tables(const std::string& zh, const std::string& en) {
    // Both streams are temporaries that close at the end of their statement, so the files are
    // complete before Reload asks for them to be read again.
    std::ofstream(folder_ + "/text/zh.json") << zh;
    std::ofstream(folder_ + "/text/en.json") << en;
    Texts::Get().Reload();
  }
  std::string folder_;
};

TEST_F(TextsTest, AKeyFindsItsTextInTheLanguageInUseWithItsPlaceholdersFilled) {
  Tables(R"({ "hud.floor": "地下{floor}层", "ui.close": "关闭" })",
         R"({ "hud.floor": "Floor {floor}", "ui.close": "Close" })");
  Texts::Get().Force(Language::Chinese);
  EXPECT_EQ(engine::Tr("hud.floor", {{"floor", "3"}}), "地下3层");
  Texts::Get().Force(Language::English);
  // The same call gives the other language after Force alone; the tables need no reload for a
  // switch.
  EXPECT_EQ(engine::Tr("hud.floor", {{"floor", "3"}}), "Floor 3");
  EXPECT_EQ(engine::Tr("ui.close"), "Close");
}

TEST_F(TextsTest, AKeyMissingInEnglishShowsTheChineseAndWarnsOnceNamingTheKey) {
  Tables(R"({ "hud.pause": "暂停", "ui.close": "关闭" })", R"({ "ui.close": "Close" })");
  Texts::Get().Force(Language::English);
  engine::LogCapture log;
  // The gap is hit twice on purpose, since a label may ask for its text again and again. The key
  // that English does have is then looked up to show that it adds no warning.
  EXPECT_EQ(engine::Tr("hud.pause"), "暂停");
  EXPECT_EQ(engine::Tr("hud.pause"), "暂停");
  EXPECT_EQ(engine::Tr("ui.close"), "Close");
  const auto warnings = log.Texts(engine::LogLevel::Warning);
  ASSERT_EQ(warnings.size(), 1u) << "one warning, however often the text is drawn";
  EXPECT_NE(warnings[0].find("\"hud.pause\""), std::string::npos) << warnings[0];
  EXPECT_NE(warnings[0].find("en.json"), std::string::npos) << warnings[0];
}

TEST_F(TextsTest, AKeyNoTableHasShowsItselfAndAPlaceholderWithoutAValueStays) {
  Tables(R"({ "npc.shop": "{offer}需要{price}金币" })", R"({ "npc.shop": "{offer}: {price} gold" })");
  Texts::Get().Force(Language::Chinese);
  engine::LogCapture log;
  // With no table to fall back on, the key itself is the text, which keeps the gap visible on
  // screen, and it is warned about once.
  EXPECT_EQ(engine::Tr("no.such.key"), "no.such.key");
  EXPECT_EQ(log.Texts(engine::LogLevel::Warning).size(), 1u);
  // Only the price is given. The unfilled {offer} stays in the text as written, and the
  // placeholder after it is still replaced.
  EXPECT_EQ(engine::Tr("npc.shop", {{"price", "21"}}), "{offer}需要21金币");
}

TEST_F(TextsTest, APlaceholderMayNameAnotherTextOfTheSameLanguage) {
  Tables(R"({ "npc.shop": "{offer}需要{price}金币", "offer.key": "一把钥匙，" })",
         R"({ "npc.shop": "{offer}: {price} gold", "offer.key": "A key" })");
  Texts::Get().Force(Language::English);
  // The true marks the value as a key and not as text: "offer.key" is looked up in English first,
  // and "A key" then goes into the sentence. The price has no such mark and goes in as it is.
  EXPECT_EQ(engine::Tr("npc.shop", {{"offer", "offer.key", true}, {"price", "24"}}), "A key: 24 gold");
}

TEST_F(TextsTest, ADamagedEnglishFileIsRefusedWithItsNameAndLineAndTheGameGoesOnInChinese) {
  struct Case {
    const char* what;
    const char* english;
    const char* line;
  };
  const std::vector<Case> cases = {
      {"cut short", "{\n  \"ui.close\": \"Close\",\n  \"hud.pause\": \"Pau", "line 3"},
      {"a value that is no text", "{\n  \"ui.close\": \"Close\",\n\n  \"hud.pause\": 7\n}", "line 4"},
      {"no object", "[\"Close\"]", "line 1"},
      {"a number beyond any type", "{\n  \"ui.close\": \"Close\",\n  \"hud.pause\": 5555e555\n}", "line 3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Tables(R"({ "ui.close": "关闭", "hud.pause": "暂停" })", c.english);
    Texts::Get().Force(Language::English);
    engine::LogCapture log;
    // One bad entry refuses the whole table. Three of the cases hold a sound English "ui.close"
    // ahead of the damage, and it still shows in Chinese.
    EXPECT_EQ(engine::Tr("ui.close"), "关闭");
    const auto errors = log.Texts(engine::LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(folder_ + "/text/en.json"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find(c.line), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("Chinese"), std::string::npos) << errors[0];
  }
}

TEST_F(TextsTest, TheRunsLanguageWinsOverTheChosenOneWhichWinsOverTheSystems) {
  // Only the choice of language is asked for here, so empty tables are enough.
  Tables("{}", "{}");
  Texts::Get().Force(std::nullopt);
  Texts::Get().Choose(Language::English);
  EXPECT_EQ(Texts::Get().language(), Language::English);
  Texts::Get().Force(Language::Chinese);
  EXPECT_EQ(Texts::Get().language(), Language::Chinese);
  // With both levels cleared the system decides. The expected value is worked out from this
  // machine's own locales, so the test passes whatever language it runs in.
  Texts::Get().Force(std::nullopt);
  Texts::Get().Choose(std::nullopt);
  EXPECT_EQ(Texts::Get().language(), engine::LanguageForLocales(engine::SystemLocales()));
}

TEST(LanguageForLocales, ChineseForAChineseFirstLocaleEnglishOtherwise) {
  struct Case {
    std::vector<std::string> locales;
    Language expected;
  };
  const std::vector<Case> cases = {
      {{"zh_CN"}, Language::Chinese},          {{"zh_TW", "en_US"}, Language::Chinese}, {{"zh"}, Language::Chinese},
      {{"en_US", "zh_CN"}, Language::English}, {{"fr_FR"}, Language::English},          {{}, Language::English},
  };
  // The first locale alone decides: English before Chinese gives English. The region does not
  // matter, as zh_TW and a bare zh count as Chinese, and an empty list gives English.
  for (const Case& c : cases)
    EXPECT_EQ(engine::LanguageForLocales(c.locales), c.expected) << (c.locales.empty() ? "none" : c.locales[0]);
}

TEST_F(TextsTest, ALabelBoundToAKeyFollowsTheLanguageAndALiteralLetsGoOfIt) {
  Tables(R"({ "hud.pause": "暂停" })", R"({ "hud.pause": "Paused" })");
  Texts::Get().Force(Language::Chinese);
  auto* label = engine::CreateGameObject("Label")->AddComponent<engine::Text>();
  label->SetText(engine::UiText::Key("hud.pause"));
  EXPECT_EQ(label->text(), "暂停");
  // Nobody sets the label again after this switch; it has to follow through the key it is bound
  // to.
  Texts::Get().Force(Language::English);
  EXPECT_EQ(label->text(), "Paused");
  // A literal cuts the binding. If the key stayed, the next switch of language would overwrite "3"
  // with the pause text.
  label->SetText("3");
  Texts::Get().Force(Language::Chinese);
  EXPECT_EQ(label->text(), "3");
  EXPECT_TRUE(label->key().empty());
}

}  // namespace
