// The engine's store of data assets: each file read once per engine, a fresh engine reads it again.
#include "engine/data/assets.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "engine/data/files.h"
#include "engine/base/log.h"
#include "support/engine_fixture.h"

namespace {

// The default of 1.0 differs from the valid values the tests write, so reading it back shows that
// the file was not used.
struct Speed {
  float walk = 1.0f;
  template <class V>
  void Fields(V& v) {
    v("walk", walk);
  }
};

// Reads itself and counts how often it was asked to; a name starting with "missing" stands for a broken file.
struct Counted {
  // The count is static and outlives each test, so SetUp has to zero it.
  static inline int reads = 0;
  static std::shared_ptr<const Counted> ReadAsset(std::string_view name, engine::json::UnknownKeys) {
    ++reads;
    if (name.starts_with("missing")) return nullptr;
    return std::make_shared<const Counted>();
  }
};

class AssetsTest : public testing_support::EngineTest {
 protected:
  // The base class goes first because its data folder holds this test's assets. TearDown undoes
  // the steps in reverse.
  void SetUp() override {
    EngineTest::SetUp();
    folder_ = dataFolder() + "/assets";
    std::filesystem::create_directories(folder_ + "/data");
    engine::files::SetAssetFolder(folder_);
    Counted::reads = 0;
  }
  void TearDown() override {
    engine::files::SetAssetFolder("");
    EngineTest::TearDown();
  }
  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // next read. An existing file is replaced.
  void Write(const std::string& name, const std::string& text) { std::ofstream(folder_ + "/" + name) << text; }
  std::string folder_;
};

TEST_F(AssetsTest, AFileIsReadOncePerEngineAndAgainByAFreshOne) {
  Write("data/speed.json", R"({"walk": 2.5})");
  const auto first = engine::GetAsset<Speed>("data/speed.json");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->walk, 2.5f);
  Write("data/speed.json", R"({"walk": 4.0})");
  // The same pointer comes back although the file now says 4.0, so the store answered without
  // reading.
  EXPECT_EQ(engine::GetAsset<Speed>("data/speed.json"), first);

  engine::Engine::Reset();
  const auto fresh = engine::GetAsset<Speed>("data/speed.json");
  EXPECT_EQ(fresh->walk, 4.0f);
  EXPECT_EQ(first->walk, 2.5f);  // what a holder kept stays whole after its engine is gone
}

TEST_F(AssetsTest, ABrokenFileIsToldOnceAndWhatStandsForItIsKept) {
  // A record keeps its defaults; a type that reads itself may give nothing. Neither is read again.
  Write("data/speed.json", R"({"walk": "fast"})");
  engine::LogCapture log;
  EXPECT_EQ(engine::GetAsset<Speed>("data/speed.json")->walk, 1.0f);
  EXPECT_EQ(engine::GetAsset<Speed>("data/speed.json")->walk, 1.0f);
  // Two requests give one error: the defaults are stored like a good result, and the second
  // request does not read the file.
  EXPECT_EQ(log.Texts(engine::LogLevel::Error).size(), 1u);
  EXPECT_EQ(engine::GetAsset<Counted>("missing.json"), nullptr);
  EXPECT_EQ(engine::GetAsset<Counted>("missing.json"), nullptr);
  // A null result is stored as well, otherwise the second request would raise the count to 2.
  EXPECT_EQ(Counted::reads, 1);
}

TEST_F(AssetsTest, TypesSharingAFileNameAreKeptApart) {
  Write("data/speed.json", R"({"walk": 3.0})");
  EXPECT_NE(engine::GetAsset<Counted>("data/speed.json"), nullptr);
  EXPECT_EQ(engine::GetAsset<Speed>("data/speed.json")->walk, 3.0f);
  // One name gives two entries, so the type is part of the key. Counted never opens the file, so
  // its contents do not matter to it.
  EXPECT_EQ(engine::Assets::Current().size(), 2u);
  engine::Assets::Current().Clear();
  EXPECT_NE(engine::GetAsset<Counted>("data/speed.json"), nullptr);
  EXPECT_EQ(Counted::reads, 2);
}

TEST_F(AssetsTest, TheGameWarnsAboutAnUnknownKeyAndTheContentCheckRefusesIt) {
  Write("data/speed.json", R"({"walk": 3.0, "wlak": 5.0})");
  engine::LogCapture log;
  EXPECT_EQ(engine::GetAsset<Speed>("data/speed.json")->walk, 3.0f);
  EXPECT_EQ(log.Texts(engine::LogLevel::Warning),
            std::vector<std::string>{folder_ + "/data/speed.json: unknown key \"wlak\" is ignored (no field has that "
                                               "name; is it misspelt?)"});
  // Without this the stored record with 3.0 would be returned, and the stricter setting would not
  // come into play.
  engine::Assets::Current().Clear();
  engine::Assets::Current().SetUnknownKeys(engine::json::UnknownKeys::kRefuse);
  // Refusal rejects the whole file: even the valid walk of 3.0 is dropped and the default stands.
  EXPECT_EQ(engine::GetAsset<Speed>("data/speed.json")->walk, 1.0f);
  EXPECT_EQ(log.Texts(engine::LogLevel::Error),
            std::vector<std::string>{"Could not read " + folder_ +
                                     "/data/speed.json: unknown key \"wlak\"; nothing was loaded"});
}

}  // namespace
