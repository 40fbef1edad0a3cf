// The game's two language tables as shipped in assets/text: the same keys in both, every placeholder of a
// Chinese text also in its English one, every character drawable with the font the game loads, and every key
// the hub's data names present.
#include <SDL_ttf.h>

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/data/files.h"
#include "engine/data/texts.h"
#include "engine/ui/font.h"
#include "engine/ui/rich_text.h"

namespace {

engine::TextTable Table(const char* language) {
  const std::string file = engine::files::AssetPath(std::string("text/") + language + ".json");
  const std::optional<std::string> text = engine::files::ReadText(file);
  std::string why;
  std::optional<engine::TextTable> table = text ? engine::TextTable::Parse(*text, &why) : std::nullopt;
  EXPECT_TRUE(table) << file << ": " << why;
  return table ? *table : engine::TextTable();
}

std::set<std::string> Keys(const engine::TextTable& t) {
  std::set<std::string> keys;
  for (const auto& [key, text] : t.entries()) keys.insert(key);
  return keys;
}

/// The code points of `utf8` (the tables are UTF-8; a broken sequence fails the test).
std::vector<char32_t> CodePoints(const std::string& utf8) {
  std::vector<char32_t> out;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto c = static_cast<unsigned char>(utf8[i]);
    const int length = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || i + static_cast<std::size_t>(length) > utf8.size()) {
      ADD_FAILURE() << "not UTF-8 at byte " << i << " of: " << utf8;
      return out;
    }
    char32_t cp = length == 1 ? c : c & (0x7F >> length);
    for (int k = 1; k < length; ++k) cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
    out.push_back(cp);
    i += static_cast<std::size_t>(length);
  }
  return out;
}

TEST(TextTables, BothLanguagesHaveTheSameKeys) {
  const std::set<std::string> zh = Keys(Table("zh")), en = Keys(Table("en"));
  ASSERT_FALSE(zh.empty());
  for (const std::string& k : zh) EXPECT_TRUE(en.contains(k)) << "\"" << k << "\" has no English text";
  for (const std::string& k : en) EXPECT_TRUE(zh.contains(k)) << "\"" << k << "\" has no Chinese text";
}

TEST(TextTables, EveryPlaceholderOfAChineseTextIsInItsEnglishOneAndNoOther) {
  const engine::TextTable zh = Table("zh"), en = Table("en");
  for (const auto& [key, chinese] : zh.entries()) {
    const std::string* english = en.Find(key);
    if (!english) continue;  // the test above names it
    EXPECT_EQ(engine::PlaceholdersOf(*english), engine::PlaceholdersOf(chinese)) << key << ": " << *english;
  }
}

TEST(TextTables, EveryCharacterHasAGlyphInTheGamesFont) {
  TTF_Font* font = engine::Fonts::Get(24, false);
  ASSERT_NE(font, nullptr) << "no font found";
  for (const char* language : {"zh", "en"}) {
    const engine::TextTable table = Table(language);
    for (const auto& [key, text] : table.entries())
      // What is drawn: the text between the tags (a sprite tag draws a picture, not its letters).
      for (const engine::TextRun& run : engine::ParseRichText(text, {}))
        for (const char32_t cp : CodePoints(run.text))
          EXPECT_TRUE(TTF_GlyphIsProvided32(font, static_cast<Uint32>(cp)))
              << language << " \"" << key << "\": U+" << std::hex << static_cast<unsigned>(cp) << " has no glyph in "
              << engine::Fonts::path();
  }
}

TEST(TextTables, EveryTextTheHubsCharactersNameIsInTheTables) {
  const std::set<std::string> keys = Keys(Table("zh"));
  const auto text = engine::files::ReadText(engine::files::AssetPath("data/economy/hub_characters.json"));
  ASSERT_TRUE(text);
  const nlohmann::json hub = nlohmann::json::parse(*text);
  for (const nlohmann::json& c : hub.at("characters"))
    for (const char* field : {"dioContent", "bubble"}) {
      if (!c.contains(field)) continue;
      EXPECT_TRUE(keys.contains(c[field].get<std::string>())) << c["name"] << "." << field << ": " << c[field];
    }
}

}  // namespace
