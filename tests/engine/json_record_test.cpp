// Save-file text: the exact pretty-printed shape, and reading that overwrites only what the text holds.
#include "engine/data/json_record.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/log.h"
#include "support/engine_fixture.h"

namespace {

// One Fields template names the record's keys for writing and reading alike. The order of its
// calls is the key order in the text, while the order of the members matters to brace initialisers
// such as {1, "HP", 100.0f, 80.5f}. Changing either order breaks a different set of tests.
struct Stat {
  int AddValue = 0;
  std::string name;
  float MaxValue = 0.0f;
  float currentValue = 0.0f;
  template <class V>
  void Fields(V& v) {
    v("AddValue", AddValue);
    // The key in the text need not match the member's name. This spelling is what a save holds, so
    // renaming the member is harmless but changing the string stops old text from filling it.
    v("<name>k__BackingField", name);
    v("<MaxValue>k__BackingField", MaxValue);
    v("currentValue", currentValue);
  }
};

// Saved as a number counted from zero, so Scared is written as 2 and the text 1 reads as Angry.
// Inserting or reordering enumerators would change the meaning of existing text.
enum class Mood { Calm, Angry, Scared };

// Holds one field of each kind the tests exercise: whole numbers of two widths, text, both
// floating types, a flag, an enum, a list of records, a list of numbers and a nested record.
struct Sheet {
  int level = 0;
  std::string title;
  float maxHealth = 0.0f;
  float ratio = 0.0f;
  double precise = 0.0;
  bool isWeakness = false;
  Mood mood = Mood::Calm;
  std::int64_t id = 0;
  std::vector<Stat> stats;
  std::vector<float> floorNum;
  Stat best;
  template <class V>
  void Fields(V& v) {
    v("level", level);
    v("title", title);
    v("maxHealth", maxHealth);
    v("ratio", ratio);
    v("precise", precise);
    v("isWeakness", isWeakness);
    v("mood", mood);
    v("id", id);
    v("stats", stats);
    v("floorNum", floorNum);
    v("best", best);
  }
};

// A record whose Fields extends a base record's.
struct Tagged : Stat {
  std::vector<std::string> tags;
  template <class V>
  void Fields(V& v) {
    // Tagged's own Fields hides the base one, so without this call the four Stat keys would be
    // neither written nor read. Calling it first puts them ahead of "tags" in the text.
    Stat::Fields(v);
    v("tags", tags);
  }
};

// With a single field, the expected text is just the value between a fixed head and tail, which
// lets the tables below list values alone.
struct OneFloat {
  float v = 0.0f;
  template <class V>
  void Fields(V& f) {
    // The visitor is called f here because the name v is taken by the field.
    f("v", v);
  }
};

struct OneDouble {
  double v = 0.0;
  template <class V>
  void Fields(V& f) {
    f("v", v);
  }
};

struct OneString {
  std::string v;
  template <class V>
  void Fields(V& f) {
    f("v", v);
  }
};

// Apart from floorNum, each top-level field gets a value that differs from its default. A read
// that wrongly resets or skips a field therefore shows up when the sheet is compared with its
// earlier text.
Sheet FilledSheet() {
  Sheet s;
  s.level = 3;
  s.title = "hero";
  s.maxHealth = 100.0f;
  s.ratio = 0.5f;
  s.precise = 0.1;
  s.isWeakness = true;
  s.mood = Mood::Scared;
  s.id = 42;
  s.stats = {{1, "HP", 100.0f, 80.5f}, {0, "MP", 50.0f, 50.0f}, {2, "ATK", 12.0f, 12.0f}};
  // Left empty so that the written text also shows the form of an empty list, which is [] on one
  // line.
  s.floorNum = {};
  s.best = {5, "best", 7.0f, 1.25f};
  return s;
}

class JsonRecordTest : public testing_support::EngineTest {};

TEST_F(JsonRecordTest, WritesThePrettyPrintedSaveShape) {
  Sheet s = FilledSheet();
  // Drops the "ATK" entry, so the expected text below lists HP and MP alone.
  s.stats.resize(2);
  // The whole text is compared, which pins the four-space indent, the order of keys and the final
  // line break. Whole floats keep a decimal (100.0) while integers have none (3), and the enum
  // appears as its number.
  EXPECT_EQ(engine::json::Write(s),
            "{\n"
            "    \"level\": 3,\n"
            "    \"title\": \"hero\",\n"
            "    \"maxHealth\": 100.0,\n"
            "    \"ratio\": 0.5,\n"
            "    \"precise\": 0.1,\n"
            "    \"isWeakness\": true,\n"
            "    \"mood\": 2,\n"
            "    \"id\": 42,\n"
            "    \"stats\": [\n"
            "        {\n"
            "            \"AddValue\": 1,\n"
            "            \"<name>k__BackingField\": \"HP\",\n"
            "            \"<MaxValue>k__BackingField\": 100.0,\n"
            "            \"currentValue\": 80.5\n"
            "        },\n"
            "        {\n"
            "            \"AddValue\": 0,\n"
            "            \"<name>k__BackingField\": \"MP\",\n"
            "            \"<MaxValue>k__BackingField\": 50.0,\n"
            "            \"currentValue\": 50.0\n"
            "        }\n"
            "    ],\n"
            "    \"floorNum\": [],\n"
            "    \"best\": {\n"
            "        \"AddValue\": 5,\n"
            "        \"<name>k__BackingField\": \"best\",\n"
            "        \"<MaxValue>k__BackingField\": 7.0,\n"
            "        \"currentValue\": 1.25\n"
            "    }\n"
            "}\n");
}

TEST_F(JsonRecordTest, WritesListsOfNumbersOnePerLineAndBaseFieldsFirst) {
  Tagged t;
  // The other Stat fields stay at their defaults, and the expected text shows that defaults are
  // written too, as "" and 0.0, not left out.
  t.AddValue = 1;
  t.tags = {"a", "b"};
  EXPECT_EQ(engine::json::Write(t),
            "{\n"
            "    \"AddValue\": 1,\n"
            "    \"<name>k__BackingField\": \"\",\n"
            "    \"<MaxValue>k__BackingField\": 0.0,\n"
            "    \"currentValue\": 0.0,\n"
            "    \"tags\": [\n"
            "        \"a\",\n"
            "        \"b\"\n"
            "    ]\n"
            "}\n");
}

TEST_F(JsonRecordTest, FloatsUseTheirShortestRoundTripTextWithADecimal) {
  struct Case {
    float value;
    const char* text;
  };
  // Large whole values such as 16777216.0 stay in plain digits, while 1e20 and 1.5e-7 take an
  // exponent of at least two digits. The part before the exponent also gets a decimal, hence
  // 1.0e+20 and not 1e+20.
  const Case cases[] = {
      {100.0f, "100.0"},
      {0.5f, "0.5"},
      {1.25f, "1.25"},
      {-3.0f, "-3.0"},
      {0.0f, "0.0"},
      {0.1f, "0.1"},  // the float's own shortest form, not the double's 0.10000000149011612
      {1.0f / 3.0f, "0.33333334"},
      {16777216.0f, "16777216.0"},
      {1000000.0f, "1000000.0"},
      {1e20f, "1.0e+20"},
      {1.5e-7f, "1.5e-07"},
      {std::numeric_limits<float>::infinity(), "3.4028235e+38"},  // JSON has no infinity
  };
  for (const Case& c : cases) {
    EXPECT_EQ(engine::json::Write(OneFloat{c.value}), std::string("{\n    \"v\": ") + c.text + "\n}\n") << c.text;
  }
}

TEST_F(JsonRecordTest, EveryFloatAndDoubleReadsBackBitForBit) {
  // Covers both ends of the range: the largest float, the smallest one above zero, and a negative
  // zero, whose sign is easily lost in text.
  const float floats[] = {0.1f,
                          1.0f / 3.0f,
                          123456.789f,
                          1e-30f,
                          3e38f,
                          std::numeric_limits<float>::max(),
                          std::numeric_limits<float>::denorm_min(),
                          -0.0f};
  for (float f : floats) {
    // Starts at 7, a value not in the list, so a read that reports success without storing
    // anything fails the comparison.
    OneFloat back{7.0f};
    ASSERT_TRUE(engine::json::Read(engine::json::Write(OneFloat{f}), back, "floats"));
    // The sign is checked on its own because -0.0f == 0.0f is true, so the equality below would
    // not notice a lost minus.
    EXPECT_EQ(std::signbit(back.v), std::signbit(f));
    EXPECT_EQ(back.v, f) << engine::json::Write(OneFloat{f});
  }
  // 5e-324 is the smallest double above zero, and 1.0 / 3.0 needs far more digits than a float
  // would keep, so passing through a float would fail here.
  const double doubles[] = {0.1, 1.0 / 3.0, 1e300, std::numeric_limits<double>::max(), 5e-324};
  for (double d : doubles) {
    OneDouble back{7.0};
    ASSERT_TRUE(engine::json::Read(engine::json::Write(OneDouble{d}), back, "doubles"));
    EXPECT_EQ(back.v, d) << engine::json::Write(OneDouble{d});
  }
}

TEST_F(JsonRecordTest, StringsAreEscapedAndReadBackUnchanged) {
  struct Case {
    std::string value;
    const char* text;
  };
  const Case cases[] = {
      {"say \"hi\"", R"("say \"hi\"")"},
      {"back\\slash", R"("back\\slash")"},
      {"two\nlines\tand\r", R"("two\nlines\tand\r")"},
      {std::string("bell\x01", 5), R"("bell\u0001")"},
      {"a/b", R"("a/b")"},
      {"血量：<color=red>", "\"血量：<color=red>\""},  // non-ASCII text is kept as it is
  };
  for (const Case& c : cases) {
    const std::string text = engine::json::Write(OneString{c.value});
    EXPECT_EQ(text, std::string("{\n    \"v\": ") + c.text + "\n}\n");
    OneString back;
    ASSERT_TRUE(engine::json::Read(text, back, "strings"));
    EXPECT_EQ(back.v, c.value);
  }
}

TEST_F(JsonRecordTest, BrokenUtf8IsReplacedSoTheSaveStaysReadable) {
  // Neither FF nor FE can occur in valid UTF-8. The "!" after them checks that the text following
  // the broken bytes survives.
  const std::string text = engine::json::Write(OneString{"ok\xff\xfe!"});
  OneString back;
  ASSERT_TRUE(engine::json::Read(text, back, "strings"));
  // Each bad byte becomes its own replacement character U+FFFD, which is EF BF BD in UTF-8. Two
  // bad bytes therefore give six bytes, and the five-byte input comes back as nine.
  EXPECT_EQ(back.v, "ok\xEF\xBF\xBD\xEF\xBF\xBD!");
}

TEST_F(JsonRecordTest, RoundTripKeepsEveryField) {
  const Sheet original = FilledSheet();
  const std::string text = engine::json::Write(original);
  Sheet back;
  ASSERT_TRUE(engine::json::Read(text, back, "sheet"));
  // Sheet has no equality operator, so writing the copy again and comparing texts covers the
  // fields together. The direct checks that follow catch a value that is missing from both texts,
  // which would otherwise still match.
  EXPECT_EQ(engine::json::Write(back), text);
  EXPECT_EQ(back.mood, Mood::Scared);
  ASSERT_EQ(back.stats.size(), 3u);
  EXPECT_EQ(back.stats[0].currentValue, 80.5f);
  EXPECT_EQ(back.stats[2].name, "ATK");
  EXPECT_EQ(back.best.currentValue, 1.25f);
}

TEST_F(JsonRecordTest, LargeWholeNumbersKeepEveryDigit) {
  Sheet s;
  s.id = 9007199254740993;  // 2^53 + 1: lost if the number passes through a double
  // The lowest int is -2147483648, and its positive counterpart does not fit an int. Reading the
  // digits first and negating afterwards would overflow.
  s.level = std::numeric_limits<int>::min();
  Sheet back;
  ASSERT_TRUE(engine::json::Read(engine::json::Write(s), back, "ids"));
  EXPECT_EQ(back.id, 9007199254740993);
  EXPECT_EQ(back.level, std::numeric_limits<int>::min());
}

TEST_F(JsonRecordTest, ReadingOverwritesOnlyTheFieldsPresent) {
  Sheet s = FilledSheet();
  // The text holds a nested object with one key, so "best" must be merged into field by field, not
  // replaced. The key "unknown" matches no field and does not make this call fail.
  ASSERT_TRUE(engine::json::Read(R"({"level": 9, "best": {"currentValue": 2.5}, "unknown": [1, 2]})", s, "part"));
  EXPECT_EQ(s.level, 9);
  EXPECT_EQ(s.best.currentValue, 2.5f);
  // Absent fields, also inside a nested record, keep their values.
  EXPECT_EQ(s.best.AddValue, 5);
  EXPECT_EQ(s.best.name, "best");
  EXPECT_EQ(s.title, "hero");
  EXPECT_TRUE(s.isWeakness);
  EXPECT_EQ(s.stats.size(), 3u);
}

TEST_F(JsonRecordTest, AListInTheTextReplacesTheWholeList) {
  Sheet s = FilledSheet();
  // The entry 8 has no decimal point, yet it is a valid value for a list of floats.
  ASSERT_TRUE(engine::json::Read(R"({"stats": [{"AddValue": 4}], "floorNum": [7.0, 8]})", s, "lists"));
  ASSERT_EQ(s.stats.size(), 1u);
  EXPECT_EQ(s.stats[0].AddValue, 4);
  // The element is a fresh record: nothing is carried over from the old first element.
  EXPECT_EQ(s.stats[0].name, "");
  EXPECT_EQ(s.stats[0].MaxValue, 0.0f);
  EXPECT_EQ(s.floorNum, (std::vector<float>{7.0f, 8.0f}));

  // An empty list in the text clears the field. That differs from leaving the key out, which keeps
  // the old entries.
  ASSERT_TRUE(engine::json::Read(R"({"stats": []})", s, "lists"));
  EXPECT_TRUE(s.stats.empty());
}

TEST_F(JsonRecordTest, SavesEditedElsewhereStillRead) {
  // A byte-order mark and Windows line ends, as a text editor may leave them.
  Sheet s;
  // The first three bytes are the UTF-8 byte-order mark, which is not part of JSON and has to be
  // skipped before parsing. The line break after the closing brace must be accepted as well.
  ASSERT_TRUE(engine::json::Read("\xEF\xBB\xBF{\r\n    \"level\": 4,\r\n    \"title\": \"x\"\r\n}\r\n", s, "edited"));
  EXPECT_EQ(s.level, 4);
  EXPECT_EQ(s.title, "x");
}

TEST_F(JsonRecordTest, WholeNumbersWithADecimalPointFillIntegerFields) {
  Sheet s;
  // A decimal point is accepted when the value is whole, so 3.0 gives 3 and -2.0 gives -2. A
  // fraction such as 7.5 is refused for the same field in a later test.
  ASSERT_TRUE(engine::json::Read(R"({"level": 3.0, "mood": 1, "id": -2.0})", s, "numbers"));
  EXPECT_EQ(s.level, 3);
  EXPECT_EQ(s.mood, Mood::Angry);
  EXPECT_EQ(s.id, -2);
}

TEST_F(JsonRecordTest, TextThatIsNotJsonLeavesTheRecordAndLogsOneErrorNamingTheFile) {
  const char* texts[] = {
      "",
      "{\n    \"level\": 9,\n",  // cut off half-way, as after a crash
      "level = 9",
      "{\"level\": 9,}",
  };
  for (const char* text : texts) {
    Sheet s = FilledSheet();
    // The record's written form serves as a snapshot: if it is the same after the failed read, no
    // written field has changed.
    const std::string before = engine::json::Write(s);
    // Created anew for each text, so the count of one error below belongs to this text alone.
    engine::LogCapture log;
    EXPECT_FALSE(engine::json::Read(text, s, "/saves/playerData.json")) << text;
    EXPECT_EQ(engine::json::Write(s), before) << text;
    const auto errors = log.Texts(engine::LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u) << text;
    // Just the start is compared, since the parser's own description of the fault follows inside
    // the bracket.
    EXPECT_TRUE(errors[0].starts_with("Could not read /saves/playerData.json: not valid JSON (")) << errors[0];
  }
}

TEST_F(JsonRecordTest, AValueOfTheWrongTypeLeavesTheRecordAndSaysWhere) {
  struct Case {
    const char* text;
    const char* error;
  };
  // Each error is the middle of the full log line, which the loop completes with the file name and
  // the closing words. Paths join nested keys with a dot and count list entries from zero, so
  // "stats[1].AddValue" is the second entry. 3000000000 is above the int limit of 2147483647, and
  // 1e39 is above the largest float, about 3.4e38.
  const Case cases[] = {
      {R"({"level": "7"})", R"("level" should be a whole number but is a string)"},
      {R"({"level": 7.5})", R"("level" should be a whole number but is 7.5)"},
      {R"({"level": 3000000000})", R"("level" is out of range (3000000000))"},
      {R"({"title": null})", R"("title" should be a string but is null)"},
      {R"({"isWeakness": 1})", R"("isWeakness" should be true or false but is 1)"},
      {R"({"maxHealth": 1e39})", R"("maxHealth" is out of range (1e+39))"},
      {R"({"stats": {}})", R"("stats" should be a list but is an object)"},
      {R"({"best": []})", R"("best" should be an object but is a list)"},
      {R"({"floorNum": [1.0, true]})", R"("floorNum[1]" should be a number but is true)"},
      // A bad value late in the text must not leave the earlier ones applied.
      {R"({"level": 9, "stats": [{"AddValue": 1}, {"AddValue": "x"}]})",
       R"("stats[1].AddValue" should be a whole number but is a string)"},
      {R"([1, 2])", R"(the text should be an object but is a list)"},
  };
  for (const Case& c : cases) {
    Sheet s = FilledSheet();
    const std::string before = engine::json::Write(s);
    engine::LogCapture log;
    EXPECT_FALSE(engine::json::Read(c.text, s, "sheet.json")) << c.text;
    EXPECT_EQ(engine::json::Write(s), before) << c.text;
    // Comparing the whole list also proves that a single error is logged for each text.
    EXPECT_EQ(log.Texts(engine::LogLevel::Error),
              std::vector<std::string>{std::string("Could not read sheet.json: ") + c.error + "; nothing was loaded"});
  }
}

// A key no field takes, at the top, in a nested record, in a list entry and beside a base record's fields: the
// game warns and reads on, the content check refuses and changes nothing, saves stay silent.
TEST_F(JsonRecordTest, KeysNoFieldTakesAreIgnoredWarnedAboutOrRefusedAsAsked) {
  using engine::json::UnknownKeys;
  struct Case {
    const char* text;
    const char* key;
  };
  const Case cases[] = {
      {R"({"level": 7, "levle": 4})", "levle"},
      {R"({"level": 7, "best": {"AddValu": 1}})", "best.AddValu"},
      {R"({"level": 7, "stats": [{"AddValue": 1}, {"Addvalue": 2}]})", "stats[1].Addvalue"},
  };
  for (const Case& c : cases) {
    // One sheet per mode, because the first two reads change theirs and the third must be shown to
    // change nothing.
    Sheet ignored = FilledSheet(), warned = FilledSheet(), refused = FilledSheet();
    const std::string before = engine::json::Write(refused);
    engine::LogCapture log;
    EXPECT_TRUE(engine::json::Read(c.text, ignored, "sheet.json", UnknownKeys::kIgnore)) << c.text;
    // This check has to come before the next read, since the same capture goes on to collect the
    // warning and then the error. Those two are told apart by their level.
    EXPECT_TRUE(log.lines().empty()) << c.text;
    EXPECT_EQ(ignored.level, 7);

    EXPECT_TRUE(engine::json::Read(c.text, warned, "sheet.json", UnknownKeys::kWarn)) << c.text;
    EXPECT_EQ(warned.level, 7);
    EXPECT_EQ(log.Texts(engine::LogLevel::Warning),
              std::vector<std::string>{std::string("sheet.json: unknown key \"") + c.key +
                                       "\" is ignored (no field has that name; is it misspelt?)"});

    EXPECT_FALSE(engine::json::Read(c.text, refused, "sheet.json", UnknownKeys::kRefuse)) << c.text;
    // The text also holds a valid "level": 7. Here it must not be applied, though the other two
    // modes do apply it.
    EXPECT_EQ(engine::json::Write(refused), before) << c.text;
    EXPECT_EQ(log.Texts(engine::LogLevel::Error),
              std::vector<std::string>{std::string("Could not read sheet.json: unknown key \"") + c.key +
                                       "\"; nothing was loaded"});
  }
  // A base record's fields are the record's own; every key nothing takes is named at once, in the text's key order.
  Tagged tagged;
  engine::LogCapture log;
  EXPECT_FALSE(engine::json::Read(R"({"AddValue": 1, "tags": [], "tag": "x", "Tags": []})", tagged, "tagged.json",
                                  UnknownKeys::kRefuse));
  // Keys are matched by case, so "Tags" is not the field "tags". The message lists "Tags" before
  // "tag" although the text has them the other way round, because the parsed object keeps its keys
  // sorted and capitals sort first.
  EXPECT_EQ(log.Texts(engine::LogLevel::Error),
            std::vector<std::string>{R"(Could not read tagged.json: unknown keys "Tags", "tag"; nothing was loaded)"});
}

// Hand-written readers report the keys they never asked for, with the object's place in the file.
TEST_F(JsonRecordTest, AHandReaderLearnsWhichKeysItNeverAskedFor) {
  const nlohmann::json tile = nlohmann::json::parse(R"({"sprite": "wall", "colour": "#ffffff", "color": "#000000"})");
  engine::json::KeyedObject keys(tile, "floorTile[2]");
  EXPECT_NE(keys.Find("sprite"), nullptr);
  EXPECT_NE(keys.Find("color"), nullptr);
  // Asking for a key that is absent gives null, and the key is not reported afterwards: the list
  // is made of keys in the object that nobody asked for, not of keys that were asked for in vain.
  EXPECT_EQ(keys.Find("weight"), nullptr);
  std::vector<std::string> unknown;
  // Must come after the Find calls, because a key counts as unknown until it has been asked for.
  keys.GatherUnasked(unknown);
  EXPECT_EQ(unknown, std::vector<std::string>{"floorTile[2].colour"});
}

// Components cannot be copied; they are read in place.
struct Pinned {
  // Declaring a copy constructor, even a deleted one, stops the compiler from providing a default
  // constructor, so it has to be asked for here. No move operations are generated either, so the
  // record can be neither copied nor moved.
  Pinned() = default;
  Pinned(const Pinned&) = delete;
  Pinned& operator=(const Pinned&) = delete;
  bool isAgree = false;
  std::vector<Stat> list;
  template <class V>
  void Fields(V& v) {
    v("isAgree", isAgree);
    v("list", list);
  }
};

TEST_F(JsonRecordTest, RecordsThatCannotBeCopiedAreReadInPlace) {
  Pinned p;
  ASSERT_TRUE(engine::json::Read(R"({"isAgree": true, "list": [{"AddValue": 2}]})", p, "privacy"));
  EXPECT_TRUE(p.isAgree);
  ASSERT_EQ(p.list.size(), 1u);

  engine::LogCapture log;
  // "isAgree" is valid and comes first, but the list entry has the wrong type. As no spare copy of
  // the record can be made, the text has to be checked in full before the first field is stored,
  // or isAgree would already be false.
  EXPECT_FALSE(engine::json::Read(R"({"isAgree": false, "list": [{"AddValue": false}]})", p, "privacy"));
  EXPECT_TRUE(p.isAgree);
  EXPECT_EQ(p.list[0].AddValue, 2);
}

}  // namespace

namespace {

struct Best {
  // The default holds one entry, within the allowed size, so a refused read that cleared or
  // replaced the list would be noticed.
  std::vector<float> floorNum{7.0f};
  template <class V>
  void Fields(V& v) {
    // The third argument limits the length of this list to between 1 and 4 entries when it is
    // read.
    v("floorNum", floorNum, engine::json::ListSize{1, 4});
  }
};

TEST_F(JsonRecordTest, TextsNoGameFileLooksLikeAreRefusedWithOneErrorAndTheRecordKept) {
  struct Case {
    std::string text;
    std::string error;  // the start of the one error line
  };
  // 65 brackets alone exceed the limit of 64, and the object around them in the case below adds
  // another level.
  const std::string deep = std::string(65, '[') + std::string(65, ']');
  // Begins with one entry, and the loop adds kMaxListLength more, which gives 65536 + 1 = 65537.
  // At five bytes an entry the text stays far below the byte limit, so the list length is what
  // gets refused.
  std::string longList = "{\"floorNum\": [1.0";
  for (std::size_t i = 0; i < engine::json::kMaxListLength; ++i) longList += ", 1.0";
  longList += "]}";
  // The sizes in the messages are literals and must be changed along with the limits. The long
  // title has 11 bytes before it and 2 after it, so 8388608 + 13 = 8388621. A double ends near
  // 1.8e308, which puts 1e400 out of reach.
  const Case cases[] = {
      // Numbers no double holds once escaped the reader as an exception.
      {R"({"level": 1e400})", "Could not read sheet.json: not valid JSON (number overflow"},
      {R"({"stats": [{"AddValue": -1e400}]})", "Could not read sheet.json: not valid JSON (number overflow"},
      {"{\"best\": " + deep + "}", "Could not read sheet.json: lists and objects nest more than 64 deep"},
      {"{\"title\": \"" + std::string(engine::json::kMaxTextBytes, 'x') + "\"}",
       "Could not read sheet.json: it is 8388621 bytes long, more than any of the game's files"},
      {longList,
       "Could not read sheet.json: \"floorNum\" has 65537 entries; it takes at most 65536; nothing was loaded"},
  };
  for (const Case& c : cases) {
    Sheet s = FilledSheet();
    const std::string before = engine::json::Write(s);
    engine::LogCapture log;
    // Cut to 40 characters because one of these texts is over eight million bytes long and would
    // flood a failure message.
    EXPECT_FALSE(engine::json::Read(c.text, s, "sheet.json")) << c.text.substr(0, 40);
    EXPECT_EQ(engine::json::Write(s), before) << c.text.substr(0, 40);
    const auto errors = log.Texts(engine::LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u) << c.text.substr(0, 40);
    EXPECT_TRUE(errors[0].starts_with(c.error)) << errors[0].substr(0, 200);
  }
  // Brackets inside strings are text, not nesting.
  Sheet s;
  // The same 65 brackets that were refused as lists are accepted here, so depth cannot be measured
  // by counting bracket characters without following the quotes.
  EXPECT_TRUE(engine::json::Read("{\"title\": \"" + deep + "\"}", s, "sheet.json"));
  EXPECT_EQ(s.title, deep);
}

TEST_F(JsonRecordTest, AListFieldTakesOnlyTheEntriesItsRecordAllows) {
  // Lengths 0 and 5 lie just outside the allowed 1 to 4, one on either side.
  const std::pair<const char*, const char*> refused[] = {
      {R"({"floorNum": []})", R"("floorNum" has 0 entries; it needs at least 1)"},
      {R"({"floorNum": [1, 2, 3, 4, 5]})", R"("floorNum" has 5 entries; it takes at most 4)"},
  };
  for (const auto& [text, error] : refused) {
    Best b;
    engine::LogCapture log;
    EXPECT_FALSE(engine::json::Read(text, b, "floor.json")) << text;
    EXPECT_EQ(b.floorNum, std::vector<float>{7.0f});
    EXPECT_EQ(log.Texts(engine::LogLevel::Error),
              std::vector<std::string>{std::string("Could not read floor.json: ") + error + "; nothing was loaded"});
  }
  Best b;
  EXPECT_TRUE(engine::json::Read(R"({"floorNum": [12.0, 3.0]})", b, "floor.json"));
  EXPECT_EQ(b.floorNum, (std::vector<float>{12.0f, 3.0f}));
  // The size limit affects reading alone and leaves no trace in the written text.
  EXPECT_EQ(engine::json::Write(b), "{\n    \"floorNum\": [\n        12.0,\n        3.0\n    ]\n}\n");
}

TEST_F(JsonRecordTest, NumbersForHandWrittenReadersComeOnlyWhenTheyFitTheirRange) {
  using nlohmann::json;
  // The two numbers after the value are the lowest and highest the caller accepts. A value that
  // does not fit gives an empty result, neither clamped nor rounded, so callers must handle that
  // case.
  EXPECT_EQ(engine::json::Number<int>(json(5), 1, 16), 5);
  EXPECT_EQ(engine::json::Number<int>(json(3.0), 1, 16), 3);
  EXPECT_EQ(engine::json::Number<int>(json(1e20), 1, 16), std::nullopt) << "once a float-to-int overflow";
  EXPECT_EQ(engine::json::Number<int>(json(70000), 1, 16), std::nullopt);
  EXPECT_EQ(engine::json::Number<int>(json(2.5), 1, 16), std::nullopt);
  EXPECT_EQ(engine::json::Number<int>(json("5"), 1, 16), std::nullopt);
  // The range 0 to 1 would suit a flag turned into a number, so this shows that true is refused
  // for its type.
  EXPECT_EQ(engine::json::Number<int>(json(true), 0, 1), std::nullopt);
  // The value is the largest 64-bit integer. It fits the type asked for, so it is the caller's
  // upper limit that turns it away.
  EXPECT_EQ(engine::json::Number<std::int64_t>(json(9223372036854775807LL), 0, 1'000'000'000), std::nullopt);
  EXPECT_EQ(engine::json::Number<float>(json(0.25), 0.0f, 1.0f), 0.25f);
  // 1e300 fits a double but not a float, so the range has to be checked before the value is
  // narrowed.
  EXPECT_EQ(engine::json::Number<float>(json(1e300), -1e30f, 1e30f), std::nullopt);
  EXPECT_EQ(engine::json::Number<float>(json(-0.5), 0.0f, 1.0f), std::nullopt);
}

}  // namespace
