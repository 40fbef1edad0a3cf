// The data and asset folders, whole-file text access, and writes that never leave a half-written save.
#include "engine/data/file_set.h"
#include "engine/data/files.h"
#include "engine/data/folder_lock.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/data/json_file.h"
#include "engine/base/log.h"
#include "support/engine_fixture.h"

namespace {

namespace fs = std::filesystem;
namespace files = engine::files;

// Exercises the file layer against a real scratch folder: joining and vetting names, whole-file
// reads and writes, sets of files committed together, leftovers of interrupted saves, and where
// assets are found. The fixture points the data folder at a path named after the running test, and
// the tests look at the disk through std::filesystem as well as at returned values, so files left
// behind are noticed too. Attribute and Stats are sample records whose Fields visitors carry them
// through JSON. Failures are read back through a LogCapture, which must exist before the call it
// watches.
struct Attribute {
  int AddValue = 0;
  std::string name;
  float MaxValue = 0.0f;
  // One list of calls serves both writing and reading, so a key and its member stay paired in both
  // directions. The keys are the text found in the file; the literals in the tests below must
  // change with them.
  template <class V>
  void Fields(V& v) {
    v("AddValue", AddValue);
    v("<name>k__BackingField", name);
    v("<MaxValue>k__BackingField", MaxValue);
  }
};

struct Stats {
  std::vector<Attribute> BaseAttribute;
  bool isWeakness = false;
  // The vector's elements go through Attribute::Fields in turn, which is how the nested records
  // reach the file.
  template <class V>
  void Fields(V& v) {
    v("<BaseAttribute>k__BackingField", BaseAttribute);
    v("isWeakness", isWeakness);
  }
};

class FilesTest : public testing_support::EngineTest {
 protected:
  // Sets the folder's path but does not create it. A test that puts files there with std::ofstream
  // has to create the folder itself or call files::DataFolder() first.
  void SetUp() override {
    EngineTest::SetUp();
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    folder_ = testing_support::ScratchPath(std::string("vellmora-files-") + info->name());
    // Clears what an aborted earlier run of the same test may have left, since TearDown would not
    // have run then.
    fs::remove_all(folder_);
    files::SetDataFolder(folder_.string());
  }
  // Both folders are settings that outlive the fixture, so they are reset here or the next test
  // would start with this one's paths.
  void TearDown() override {
    files::SetDataFolder("");
    files::SetAssetFolder("");
    fs::remove_all(folder_);
    EngineTest::TearDown();
  }
  // Lists files and subfolders by bare name, one level deep. The iterator's order is unspecified,
  // so callers expecting several names sort first; a missing folder makes the iterator throw.
  std::vector<std::string> FolderEntries() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder_)) names.push_back(e.path().filename().string());
    return names;
  }
  fs::path folder_;
};

TEST_F(FilesTest, JoinKeepsOneSlashBetweenFolderAndName) {
  struct Case {
    const char* folder;
    const char* name;
    const char* path;
  };
  // The cases cover a slash on both sides, on one side only, and the root folder, where "/" and
  // "/x.json" must give "/x.json" and not "//x.json".
  const Case cases[] = {
      {"/data", "/playerData.json", "/data/playerData.json"},
      {"/data/", "/playerData.json", "/data/playerData.json"},
      {"/data", "playerData.json", "/data/playerData.json"},
      {"/assets", "/Data/GuidData.json", "/assets/Data/GuidData.json"},
      {"/", "/x.json", "/x.json"},
  };
  for (const Case& c : cases) EXPECT_EQ(files::Join(c.folder, c.name), c.path);
}

// A name a data file gives may lead into a subfolder of the assets, never out of them.
TEST_F(FilesTest, AssetNamesThatClimbOutOrStartAtTheRootAreRefused) {
  struct Case {
    const char* name;
    bool inside;
  };
  // The check has to work on whole path parts: "a/..b/c.wav" merely has a part beginning with two
  // dots and stays inside, while "sounds/../../x.wav" enters one folder and leaves two.
  // Backslashes and drive letters are refused on every platform, because data files travel between
  // them.
  const Case cases[] = {
      {"sounds/hit.wav", true},
      {"hit.wav", true},
      {"a/..b/c.wav", true},
      {"../outside.wav", false},
      {"sounds/../../x.wav", false},
      {"..", false},
      {"sounds\\..\\..\\x.wav", false},
      {"/etc/passwd", false},
      {"\\share\\x.wav", false},
      {"C:/x.wav", false},
      {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(files::IsAssetName(c.name), c.inside) << c.name;
}

TEST_F(FilesTest, TheDataFolderIsCreatedWhenFirstAskedFor) {
  const fs::path nested = folder_ / "deeper" / "saves";
  files::SetDataFolder(nested.string() + "/");
  // This call is what creates both missing levels, so it has to come before the is_directory
  // check. It also shows that the trailing slash given to the setter is dropped.
  EXPECT_EQ(files::DataFolder(), nested.string());
  EXPECT_TRUE(fs::is_directory(nested));
  EXPECT_EQ(files::DataPath("/playerData.json"), (nested / "playerData.json").string());
}

TEST_F(FilesTest, WriteReadExistsAndDelete) {
  const std::string path = files::DataFolder() + "/playerDeathData.json";
  EXPECT_FALSE(files::Exists(path));
  ASSERT_TRUE(files::WriteText(path, "first\n"));
  EXPECT_TRUE(files::Exists(path));
  EXPECT_EQ(files::ReadText(path), "first\n");

  ASSERT_TRUE(files::WriteText(path, "second"));
  EXPECT_EQ(files::ReadText(path), "second");
  // The second write replaced the file, and the temporary one used on the way is gone: a single
  // entry remains.
  EXPECT_EQ(FolderEntries(), std::vector<std::string>{"playerDeathData.json"});

  EXPECT_TRUE(files::Delete(path));
  EXPECT_FALSE(files::Exists(path));
  EXPECT_TRUE(files::Delete(path));               // already gone is not a failure
  // The folder does exist by now, made by the DataFolder call above, so the false answer comes
  // from its kind and not from its absence.
  EXPECT_FALSE(files::Exists(folder_.string()));  // a folder is not a file
}

TEST_F(FilesTest, ReadingAMissingFileLogsItsName) {
  const std::string path = files::DataPath("/playerFloorData.json");
  engine::LogCapture log;
  // A missing file gives nullopt, not an empty string, so a caller can tell it from a file without
  // text.
  EXPECT_EQ(files::ReadText(path), std::nullopt);
  EXPECT_EQ(log.Texts(engine::LogLevel::Error),
            std::vector<std::string>{"Could not read " + path + ": there is no such file"});
}

TEST_F(FilesTest, AnInterruptedWriteLeavesTheOldFileIntact) {
  const std::string path = files::DataPath("/playerData.json");
  ASSERT_TRUE(files::WriteText(path, "old save\n"));

  // One failure is simulated at each stage, up to the rename that would put the new text in place.
  // Until that rename succeeds the old save must stay readable.
  const files::WriteStep steps[] = {files::WriteStep::Create, files::WriteStep::Write, files::WriteStep::Flush,
                                    files::WriteStep::Rename};
  for (files::WriteStep step : steps) {
    engine::LogCapture log;
    {
      // The simulated failure lasts as long as this object. The inner braces end it before the
      // checks, and before the next round sets up its own.
      files::SimulatedWriteFailure failure(step);
      EXPECT_FALSE(files::WriteText(path, "new save, never complete\n"));
    }
    EXPECT_EQ(files::ReadText(path), "old save\n");
    // No temporary file is left behind beside the save.
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{"playerData.json"});
    const auto errors = log.Texts(engine::LogLevel::Error);
    // Asserted, not just expected, because the lines below index errors[0]. One failed write must
    // report exactly one error.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_TRUE(errors[0].starts_with("Could not write " + path + ": ")) << errors[0];
    EXPECT_TRUE(errors[0].ends_with("the file was left as it was")) << errors[0];
  }
  // Once the failure is gone, writes work again.
  EXPECT_TRUE(files::WriteText(path, "new save\n"));
  EXPECT_EQ(files::ReadText(path), "new save\n");
}

TEST_F(FilesTest, WritingIntoAMissingFolderFailsCleanly) {
  const std::string path = (folder_ / "no-such-folder" / "x.json").string();
  // Creates the data folder itself, so the only thing missing from the path is the subfolder.
  // WriteText does not create folders on its own.
  files::DataFolder();
  engine::LogCapture log;
  EXPECT_FALSE(files::WriteText(path, "x"));
  EXPECT_FALSE(files::Exists(path));
  ASSERT_EQ(log.Texts(engine::LogLevel::Error).size(), 1u);
  EXPECT_TRUE(log.Texts(engine::LogLevel::Error)[0].starts_with("Could not write " + path + ": "));
}

TEST_F(FilesTest, ASavedRecordWithChineseTextReadsBackUnchanged) {
  Stats saved;
  saved.BaseAttribute = {{1, "血量：", 100.0f}, {0, "移动速度：", 2.5f}};
  saved.isWeakness = true;
  const std::string path = files::DataPath("/playerData.json");
  ASSERT_TRUE(engine::json::WriteFile(path, saved));

  std::ifstream raw(path, std::ios::binary);
  // Reads the raw bytes past the engine's own reader, so that a mistake made alike in writing and
  // reading would still show.
  const std::string bytes((std::istreambuf_iterator<char>(raw)), std::istreambuf_iterator<char>());
  EXPECT_NE(bytes.find("\"<name>k__BackingField\": \"血量：\""), std::string::npos) << bytes;
  EXPECT_TRUE(bytes.ends_with("}\n"));

  Stats loaded;
  // Starts with five blank entries where the file holds two. Reading must replace the list:
  // appending would give seven, and filling in place without shrinking would leave five.
  loaded.BaseAttribute.resize(5);
  ASSERT_TRUE(engine::json::ReadFile(path, loaded));
  ASSERT_EQ(loaded.BaseAttribute.size(), 2u);
  EXPECT_EQ(loaded.BaseAttribute[0].name, "血量：");
  EXPECT_EQ(loaded.BaseAttribute[1].name, "移动速度：");
  EXPECT_EQ(loaded.BaseAttribute[1].MaxValue, 2.5f);
  EXPECT_TRUE(loaded.isWeakness);
  // Writing the loaded record again must give the same bytes, final newline included, so repeated
  // loading and saving does not alter a save.
  EXPECT_EQ(engine::json::Write(loaded), bytes);
}

TEST_F(FilesTest, ACorruptSaveOnDiskKeepsTheRecordAndNamesTheFile) {
  const std::string path = files::DataPath("/playerData.json");
  // The text breaks off inside the first array element, as a save cut short would.
  ASSERT_TRUE(files::WriteText(path, "{\n    \"<BaseAttribute>k__BackingField\": [\n        {\n"));
  Stats stats;
  // Given values that differ from the defaults, so a failed read that cleared or partly filled the
  // record would be caught.
  stats.BaseAttribute = {{3, "HP", 80.0f}};
  engine::LogCapture log;
  EXPECT_FALSE(engine::json::ReadFile(path, stats));
  ASSERT_EQ(stats.BaseAttribute.size(), 1u);
  EXPECT_EQ(stats.BaseAttribute[0].AddValue, 3);
  const auto errors = log.Texts(engine::LogLevel::Error);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_TRUE(errors[0].starts_with("Could not read " + path + ": not valid JSON")) << errors[0];
}

TEST_F(FilesTest, TheAssetFolderComesFromTheSetterThenTheEnvironmentThenTheBuild) {
  const char* previous = std::getenv("VELLMORA_ASSETS");
  // Copied before the environment is changed, because the pointer from getenv may no longer be
  // valid after unsetenv or setenv.
  const std::string saved = previous ? previous : "";
  ::unsetenv("VELLMORA_ASSETS");
  // The sources are tried from weakest to strongest: with no setter and no variable the build's
  // folder counts, then the variable overrides it, then the setter overrides the variable, which
  // is still set at that point.
  EXPECT_EQ(files::AssetFolder(), std::string(VELLMORA_ASSET_DIR));
  ::setenv("VELLMORA_ASSETS", "/from/env/", 1);
  EXPECT_EQ(files::AssetFolder(), "/from/env");
  files::SetAssetFolder(folder_.string());
  EXPECT_EQ(files::AssetFolder(), folder_.string());
  // The old pointer is only compared with null here; the value itself comes from the copy. The
  // checks above use EXPECT, so a failing one still reaches this restore.
  if (previous)
    ::setenv("VELLMORA_ASSETS", saved.c_str(), 1);
  else
    ::unsetenv("VELLMORA_ASSETS");
}

// An installed game: programs in <prefix>/bin, assets in <prefix>/share/vellmora, wherever the prefix lies.
TEST_F(FilesTest, AnInstalledGameFindsItsAssetsBesideItsProgramsFolder) {
  // The prefix is built up in stages, and the answer stays empty until share/vellmora/data exists.
  // The data subfolder is what marks a real installation.
  const fs::path prefix = folder_ / "home" / ".local";
  fs::create_directories(prefix / "bin");
  EXPECT_EQ(files::InstalledAssetFolder((prefix / "bin").string()), "") << "nothing installed yet";
  fs::create_directories(prefix / "share" / "vellmora");
  EXPECT_EQ(files::InstalledAssetFolder((prefix / "bin").string()), "") << "a share/vellmora without the data";
  fs::create_directories(prefix / "share" / "vellmora" / "data");
  const std::string assets = (prefix / "share" / "vellmora").string();
  EXPECT_EQ(files::InstalledAssetFolder((prefix / "bin").string()), assets);
  EXPECT_EQ(files::InstalledAssetFolder((prefix / "bin").string() + "/"), assets) << "SDL's folders end in a slash";
  EXPECT_EQ(files::InstalledAssetFolder(""), "");
}

TEST_F(FilesTest, DataAssetsLoadFromTheAssetFolderWithErrorsNamingTheFile) {
  fs::create_directories(folder_ / "data");
  files::SetAssetFolder(folder_.string());
  std::ofstream(folder_ / "data" / "tuning.json") << R"({"<BaseAttribute>k__BackingField": [{"AddValue": 2}]})";
  std::ofstream(folder_ / "data" / "broken.json") << "{";

  Stats stats;
  ASSERT_TRUE(engine::json::LoadAsset("data/tuning.json", stats));
  ASSERT_EQ(stats.BaseAttribute.size(), 1u);
  EXPECT_EQ(stats.BaseAttribute[0].AddValue, 2);
  // A leading slash is accepted and still means the asset folder, not the root of the disk.
  const auto value = engine::json::LoadAssetJson("/data/tuning.json");
  ASSERT_TRUE(value.has_value());
  EXPECT_EQ((*value)["<BaseAttribute>k__BackingField"][0]["AddValue"], 2);

  engine::LogCapture log;
  EXPECT_FALSE(engine::json::LoadAssetJson("data/missing.json").has_value());
  EXPECT_FALSE(engine::json::LoadAssetJson("data/broken.json").has_value());
  const auto errors = log.Texts(engine::LogLevel::Error);
  // One error for each failed load, in the order of the calls, so the two messages below can be
  // told apart by index.
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_EQ(errors[0], "Could not read " + (folder_ / "data" / "missing.json").string() + ": there is no such file");
  EXPECT_TRUE(
      errors[1].starts_with("Could not read " + (folder_ / "data" / "broken.json").string() + ": not valid JSON"))
      << errors[1];
}

}  // namespace

namespace {

TEST_F(FilesTest, TheFirstUseOfTheDataFolderClearsWhatInterruptedSavesLeft) {
  // Made by hand, because letting DataFolder() create it would use up the first-use cleanup before
  // the leftovers are there.
  fs::create_directories(folder_);
  const auto touch = [&](const std::string& name) { std::ofstream(folder_ / name) << "{\n    \"floorNum\": [\n"; };
  // Left by saves that were killed: older numbered names and names of a process that is gone.
  for (int i = 1; i <= 150; ++i) touch("playerData.json.tmp" + std::to_string(i));
  // This process id lies far above any that Linux hands out, so its writer counts as gone.
  touch("playerFloorData.json.tmp999999999-3");
  // Not temporary files of a save: the saves themselves, a damaged copy, a running process's write.
  touch("playerData.json");
  touch("playerData.json.damaged");
  touch("notes.tmp.txt");
  // The parent process is certainly alive while the test runs, so a temporary file carrying its id
  // may belong to a write in progress and must stay.
  const std::string running = "playerDeathData.json.tmp" + std::to_string(getppid()) + "-1";
  touch(running);

  engine::LogCapture log;
  files::DataFolder();
  std::vector<std::string> left = FolderEntries();
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"notes.tmp.txt", "playerData.json", "playerData.json.damaged", running}));
  // 150 numbered names and the one with the dead process id make 151.
  EXPECT_TRUE(log.Has(engine::LogLevel::Info,
                      "Removed 151 temporary file(s) left by an interrupted save in " + folder_.string()));
  EXPECT_TRUE(files::WriteText(files::DataPath("/playerData.json"), "saved\n"));
}

TEST_F(FilesTest, TemporaryFilesOfThisProcessIdOrOfAnyIdOnceTheFolderIsHeldAreCleared) {
  // In a container every game is process 1, and an id is taken again by other processes: a name alone cannot
  // say that its writer is still saving.
  fs::create_directories(folder_);
  const std::string ours = "playerData.json.tmp" + std::to_string(getpid()) + "-1";
  const std::string other = "playerDeathData.json.tmp" + std::to_string(getppid()) + "-1";
  std::ofstream(folder_ / ours) << "{";
  std::ofstream(folder_ / other) << "{";
  // First use judges by process id alone: this process's own id is cleared, that of another
  // running process is spared.
  files::DataFolder();
  EXPECT_FALSE(fs::exists(folder_ / ours)) << "this process has not saved here yet: the file is an old one's";
  EXPECT_TRUE(fs::exists(folder_ / other)) << "another running process may still be saving";
  // Holding the folder settles what the id could not, so taking the lock sweeps again and removes
  // the remaining file as well.
  ASSERT_TRUE(files::LockDataFolder());
  EXPECT_FALSE(fs::exists(folder_ / other)) << "no other game saves into a folder this one holds";
}

TEST_F(FilesTest, ASetWithAFolderInAFilesPlaceReplacesNoneOfItsFiles) {
  // Found only at its rename, the folder would have let the files before it through.
  files::DataFolder();
  ASSERT_TRUE(files::WriteText(files::DataPath("a.json"), "old a"));
  ASSERT_TRUE(files::WriteText(files::DataPath("c.json"), "old c"));
  fs::create_directories(folder_ / "b.json" / "inside");
  files::FileSet set;
  // The blocked file stands between a replacement and a removal, so the test would notice a commit
  // that applied the entries before it or went on with those after it.
  set.Put(files::DataPath("a.json"), "new a");
  set.Put(files::DataPath("b.json"), "new b");
  set.Remove(files::DataPath("c.json"));
  std::string why;
  EXPECT_FALSE(set.Commit(why));
  EXPECT_EQ(set.failedPath(), files::DataPath("b.json"));
  EXPECT_NE(why.find("Is a directory"), std::string::npos) << why;
  EXPECT_EQ(files::ReadText(files::DataPath("a.json")), "old a");
  EXPECT_EQ(files::ReadText(files::DataPath("c.json")), "old c");
  std::vector<std::string> left = FolderEntries();
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"a.json", "b.json", "c.json"})) << "no temporary file or journal stays";

  fs::remove_all(folder_ / "b.json");
  // A failed commit keeps its entries, so the same set can be committed again once the obstacle is
  // gone.
  ASSERT_TRUE(set.Commit(why)) << why;
  EXPECT_EQ(files::ReadText(files::DataPath("b.json")), "new b");
  EXPECT_FALSE(files::Exists(files::DataPath("c.json")));
  EXPECT_FALSE(files::Exists(files::DataPath("saves.journal")));
}

TEST_F(FilesTest, AJournalThatDoesNotNameWholeFilesInItsFolderChangesNothing) {
  // The start reads the journal before anything else: a broken one must neither stop it nor move files about.
  const std::string outside = (folder_.parent_path() / "outside.json").string();
  // In turn: no JSON at all, an entry that is not an object, a name leading out of the folder, a
  // size of 99 for a temporary file of 3 bytes, and a "remove" that is text.
  for (const char* journal :
       {"not json", R"({"files": [7]})",
        R"({"files": [{"name": "../outside.json", "temporary": "a.json.tmp1-1", "size": 1, "hash": "x"}]})",
        R"({"files": [{"name": "a.json", "temporary": "a.json.tmp1-1", "size": 99, "hash": "x"}]})",
        R"({"files": [{"name": "a.json", "remove": "yes"}]})"}) {
    SCOPED_TRACE(journal);
    // Rebuilt for each journal, since the call under test deletes the journal file.
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    std::ofstream(folder_ / "a.json") << "old";
    std::ofstream(folder_ / "a.json.tmp1-1") << "new";
    std::ofstream(folder_ / "saves.journal") << journal;
    engine::LogCapture log;
    EXPECT_EQ(files::FinishInterruptedSet(folder_.string()), 0);
    EXPECT_EQ(files::ReadText((folder_ / "a.json").string()), "old");
    EXPECT_FALSE(fs::exists(outside));
    // A rejected journal is deleted too, so the next start does not meet it again.
    EXPECT_FALSE(fs::exists(folder_ / "saves.journal"));
    EXPECT_EQ(log.Texts(engine::LogLevel::Warning).size(), 1u);
  }
}

TEST_F(FilesTest, ASaveSucceedsWhateverTemporaryNamesAreTaken) {
  // Must come before the loop: the first use of the folder clears temporary files with this
  // process's id and would remove the very obstacles the test sets up.
  files::DataFolder();
  // Every name this process would try first is taken (a save once failed with 100 leftovers about).
  for (int i = 1; i <= 150; ++i)
    std::ofstream(folder_ / ("playerData.json.tmp" + std::to_string(getpid()) + "-" + std::to_string(i))) << "x";
  const std::string path = files::DataPath("/playerData.json");
  EXPECT_TRUE(files::WriteText(path, "saved\n"));
  EXPECT_EQ(files::ReadText(path), "saved\n");
}

TEST_F(FilesTest, TemporaryNamesAreTheOnesWritesUse) {
  // The ending is .tmp and a number, optionally followed by a dash and a second number.
  for (const char* name : {"playerData.json.tmp1", "playerData.json.tmp4711-12", "a.tmp0"})
    EXPECT_TRUE(files::IsTemporaryName(name)) << name;
  // Each of these misses the pattern in one way, such as nothing before ".tmp1", a missing number
  // on either side of the dash, a third number, or text after the digits.
  for (const char* name : {"playerData.json", "playerData.json.damaged", ".tmp1", "notes.tmp", "a.tmp1-", "a.tmp-1",
                           "a.tmp1-2-3", "a.tmp12x", "notes.tmp.txt"})
    EXPECT_FALSE(files::IsTemporaryName(name)) << name;
}

TEST_F(FilesTest, AFileLargerThanAnyGameFileIsRefusedUnread) {
  files::DataFolder();
  const std::string path = (folder_ / "huge.json").string();
  {
    std::ofstream out(path, std::ios::binary);
    // Seeking to the limit of 16777216 and writing one byte gives a file of 16777217 bytes, one
    // too many, without writing out the content before it.
    out.seekp(static_cast<std::streamoff>(files::kMaxReadBytes));
    out << ' ';
  }
  engine::LogCapture log;
  EXPECT_EQ(files::ReadText(path), std::nullopt);
  EXPECT_EQ(log.Texts(engine::LogLevel::Error),
            std::vector<std::string>{"Could not read " + path +
                                     ": it is 16777217 bytes long, more than any of the "
                                     "game's files (16777216)"});
}

}  // namespace
