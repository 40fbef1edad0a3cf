// Animation data files: what loads, and what a broken entry says while the rest still loads.
#include <filesystem>
#include <fstream>

#include "anim/anim_fixture.h"
#include "engine/data/files.h"
#include "support/engine_fixture.h"

namespace anim_test {
namespace {

// The tests hand JSON to AnimationLibrary, as text or as files in a folder, and then look at three
// things: the count the load returns, the errors logged, and the clips or controllers found by
// name. A log capture has to exist before the load whose errors it collects, so it is declared
// first wherever errors matter. Where finding an entry proves too little, the test puts the
// controller on the fixture's animator and reads the state or sprite that results.
TEST_F(AnimTest, ClipTimingComesFromFpsFrameTimeOrEachFrame) {
  Load(R"({"clips": {
    "byFps": {"fps": 4, "frames": ["f0", "f1"]},
    "mixed": {"frameTime": 0.1, "loop": false, "frames": ["f0", {"sprite": "f1", "duration": 0.3}, "f2"]},
    "silent": {"length": 0.75, "events": [{"time": 0.5, "op": "A"}]}}})");
  auto byFps = engine::AnimationLibrary::FindClip("byFps");
  ASSERT_TRUE(byFps);
  // Two frames at 4 per second last 0.25s each, so 0.5s in all.
  EXPECT_FLOAT_EQ(byFps->length(), 0.5f);
  // The JSON leaves "loop" out, so this pins looping as the default.
  EXPECT_TRUE(byFps->loop);
  // 0.6s is 0.1s into the second round, inside frame 0, which runs to 0.25s.
  EXPECT_EQ(byFps->FrameAt(0.6f), 0);  // wrapped

  auto mixed = engine::AnimationLibrary::FindClip("mixed");
  ASSERT_TRUE(mixed);
  // "frameTime" covers f0 and f2, while f1 brings its own duration: 0.1 + 0.3 + 0.1 = 0.5. Frame 1
  // therefore runs from 0.1s to 0.4s, and the times below fall well inside the frames, away from
  // float rounding at the borders.
  EXPECT_FLOAT_EQ(mixed->length(), 0.5f);
  EXPECT_EQ(mixed->FrameAt(0.05f), 0);
  EXPECT_EQ(mixed->FrameAt(0.35f), 1);
  EXPECT_EQ(mixed->FrameAt(0.45f), 2);
  // With "loop" false, a time far past the end stays on the last index instead of wrapping.
  EXPECT_EQ(mixed->FrameAt(9.0f), 2);  // held

  auto silent = engine::AnimationLibrary::FindClip("silent");
  ASSERT_TRUE(silent);
  // Without frames there is nothing to add up, so the length comes from "length" alone.
  EXPECT_FLOAT_EQ(silent->length(), 0.75f);
  // -1 stands for no frame, since 0 would be a valid index.
  EXPECT_EQ(silent->FrameAt(0.1f), -1);
}

TEST_F(AnimTest, BrokenEntriesAreReportedAndSkipped) {
  struct Bad {
    const char* json;
    const char* error;
  };
  // Each message is spelled out in full, with the source name "test" passed to LoadJson in front.
  // The length in the event case is derived: one frame with no timing given lasts 1/12s, printed
  // as 0.083333336, so an event at 2s falls outside. The last two inputs are wrong above the level
  // of a single entry, so their messages name no clip or controller.
  const Bad cases[] = {
      {R"({"clips": {"c": {"frames": [3]}}})",
       "test: clip 'c' skipped: a frame must be a sprite name or an object with \"sprite\""},
      {R"({"clips": {"c": {"fps": 0, "frames": ["f0"]}}})", "test: clip 'c' skipped: \"fps\" must be above 0"},
      {R"({"clips": {"c": {"frames": ["f0"], "events": [{"time": 2, "op": "A"}]}}})",
       "test: clip 'c' skipped: event 'A' at 2s lies outside the clip (0 to 0.083333336s)"},
      {R"({"clips": {"c": {"frames": ["f0"], "events": [{"frame": 1, "op": "A"}]}}})",
       "test: clip 'c' skipped: event 'A' is on frame 1, which the clip does not have"},
      {R"({"controllers": {"k": {"states": [{"name": "a", "clip": "nope"}]}}})",
       "test: controller 'k' skipped: state 'a' plays unknown clip 'nope'"},
      {R"({"controllers": {"k": {"states": [{"name": "a", "transitions": [{"to": "b"}]}]}}})",
       "test: controller 'k' skipped: transition from 'a' goes to unknown state 'b'"},
      {R"({"controllers": {"k": {"states": [{"name": "a", "transitions": [{"to": "a", "when": ["run"]}]}]}}})",
       "test: controller 'k' skipped: transition from 'a' tests undeclared parameter 'run'"},
      {R"({"controllers": {"k": {"parameters": {"n": "int"},
            "states": [{"name": "a"}], "anyState": [{"to": "a", "when": ["n"]}]}}})",
       "test: controller 'k' skipped: transition from any state tests int 'n' as a bool"},
      {R"({"controllers": {"k": {"parameters": {"n": "int"},
            "states": [{"name": "a", "transitions": [{"to": "a", "when": ["n == two"]}]}]}}})",
       "test: controller 'k' skipped: condition \"n == two\" should read like \"counter == 2\""},
      {R"({"controllers": {"k": {"parameters": {"n": "float"}, "states": [{"name": "a"}]}}})",
       "test: controller 'k' skipped: parameter 'n' has type \"float\"; use \"bool\", \"int\" or \"trigger\""},
      {R"({"controllers": {"k": {"states": [{"name": "a"}, {"name": "a"}]}}})",
       "test: controller 'k' skipped: state 'a' appears twice"},
      // Numbers past what their field takes once reached float-to-int conversions or endless clips.
      {R"({"clips": {"c": {"frames": ["f0"], "events": [{"frame": 1e20, "op": "A"}]}}})",
       "test: clip 'c' skipped: \"frame\" must be a whole number from -2147483648 to 2147483647"},
      {R"({"clips": {"c": {"frames": ["f0"], "events": [{"time": 0, "op": "A", "arg": 100000000000}]}}})",
       "test: clip 'c' skipped: an event's \"arg\" is too large a whole number"},
      {R"({"clips": {"c": {"frames": [{"sprite": "f0", "duration": 1e20}]}}})",
       "test: clip 'c' skipped: \"duration\" must be a number from -3.4028235e+38 to 3600"},
      {R"({"clips": {"c": {"fps": 1e-30, "frames": ["f0"]}}})",
       "test: clip 'c' skipped: a frame lasts longer than 3600s"},
      {R"({"clips": {"c": {"loop": "yes", "frames": ["f0"]}}})",
       "test: clip 'c' skipped: \"loop\" must be true or false"},
      {R"({"clips": {"c": {"frames": ["f0"], "events": [{"op": 7}]}}})",
       "test: clip 'c' skipped: \"op\" must be a string"},
      {R"({"controllers": {"k": {"parameters": {"n": {"type": "int", "default": 1e20}}, "states": [{"name": "a"}]}}})",
       "test: controller 'k' skipped: \"default\" must be a whole number from -2147483648 to 2147483647"},
      {R"({"controllers": {"k": {"states": [{"name": "a", "speed": 1e30}]}}})",
       "test: controller 'k' skipped: \"speed\" must be a number from -1000 to 1000"},
      {R"({"controllers": {"k": {"states": {"name": "a"}}}})",
       "test: controller 'k' skipped: \"states\" must be a list"},
      {R"({"clips": [1, 2]})", "test: \"clips\" must be an object of clips by name"},
      {R"([1, 2])", "test: animation data must be a JSON object"},
  };
  for (const Bad& c : cases) {
    SCOPED_TRACE(c.json);
    // A capture made anew for each case keeps the errors of one out of the next.
    engine::LogCapture log;
    EXPECT_EQ(engine::AnimationLibrary::LoadJson(c.json, "test"), 0);
    // Comparing the whole list demands exactly one error, so a second report of the same fault
    // fails too.
    EXPECT_EQ(log.Texts(engine::LogLevel::Error), std::vector<std::string>{c.error});
  }
}

TEST_F(AnimTest, NotJsonAtAllLoadsNothingAndSaysSo) {
  engine::LogCapture log;
  // The text breaks off after the colon, so parsing fails before any entry can be looked at.
  EXPECT_EQ(engine::AnimationLibrary::LoadJson("{\"clips\": ", "broken.json"), 0);
  // An ASSERT, because the next line indexes element 0.
  ASSERT_EQ(log.Texts(engine::LogLevel::Error).size(), 1u);
  // rfind with position 0 matches only at the start, so this is a prefix check. What follows the
  // bracket is left open.
  EXPECT_EQ(log.Texts(engine::LogLevel::Error)[0].rfind("Could not read broken.json: not valid JSON (", 0), 0u);
}

TEST_F(AnimTest, ABrokenEntryDoesNotTakeItsNeighboursDown) {
  engine::LogCapture log;
  // The count is of entries that loaded: good1, good2 and the controller ok make 3, and bad is
  // left out. The controller plays good2, which comes after the broken clip, so it loads only if
  // reading went on past the fault.
  EXPECT_EQ(engine::AnimationLibrary::LoadJson(
                R"({"clips": {"good1": {"frames": ["f0"]}, "bad": {"frames": [1]}, "good2": {"frames": ["f1"]}},
                    "controllers": {"ok": {"states": [{"name": "s", "clip": "good2"}]}}})",
                "test"),
            3);
  EXPECT_TRUE(engine::AnimationLibrary::FindClip("good1"));
  EXPECT_TRUE(engine::AnimationLibrary::FindClip("good2"));
  EXPECT_TRUE(engine::AnimationLibrary::FindController("ok"));
  EXPECT_EQ(log.Texts(engine::LogLevel::Error).size(), 1u);
}

TEST_F(AnimTest, AFolderLoadsAllClipsBeforeAnyController) {
  const auto dir = testing_support::ScratchPath("vellmora_anim_folder_test");
  // A run that stopped early may have left its files here, and they would change the count.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  // "a_..." sorts first but uses a clip from "b_...".
  std::ofstream(dir / "a_controllers.json")
      << R"({"controllers": {"folderCtl": {"states": [{"name": "s", "clip": "folderClip"}]}}})";
  // The temporary stream closes at the end of the statement, so the file is complete before the
  // folder is read.
  std::ofstream(dir / "b_clips.json") << R"({"clips": {"folderClip": {"frames": ["f3"]}}})";
  std::ofstream(dir / "notes.txt") << "not animation data";
  engine::LogCapture log;
  // One controller and one clip. The text file must add neither to the count nor to the errors.
  EXPECT_EQ(engine::AnimationLibrary::LoadDirectory(dir.string()), 2);
  EXPECT_TRUE(log.Texts(engine::LogLevel::Error).empty());
  Use("folderCtl");
  // A step of time lets the state show its clip, which proves that the controller was joined to
  // the clip from the other file.
  anim->Advance(0.01f);
  EXPECT_EQ(renderer->sprite()->name, "f3");
  std::filesystem::remove_all(dir);
}

TEST_F(AnimTest, UnknownControllerNameChangesNothing) {
  engine::LogCapture log;
  EXPECT_FALSE(anim->SetController("no_such_controller"));
  EXPECT_TRUE(
      log.Has(engine::LogLevel::Error, "Animator controller 'no_such_controller' not found (animator on 'hero')"));
  EXPECT_EQ(anim->controller(), nullptr);
}

TEST_F(AnimTest, WhatIsLoadedByHandReplacesTheGamesEntryOfThatName) {
  const auto names = engine::AnimationLibrary::ControllerNames();
  // Calling front() on an empty list is undefined, so the test stops here when there is no name to
  // replace.
  if (names.empty()) GTEST_SKIP() << "the game has no controllers yet";
  const std::string name = names.front();
  // The first literal ends with a quote and the second begins with one, so the name lands in the
  // JSON as a quoted key.
  Load(R"({"controllers": {")" + name + R"(": {"states": [{"name": "mine"}]}}})");
  Use(name);
  EXPECT_EQ(anim->currentStateName(), "mine");
}

TEST_F(AnimTest, TheGamesOwnAnimationDataLoadsCleanly) {
  engine::LogCapture log;
  const std::string folder = engine::files::AssetPath("anim");
  if (!std::filesystem::is_directory(folder)) GTEST_SKIP() << "no " << folder;
  engine::AnimationLibrary::LoadDirectory(folder);
  // Compared with an empty list rather than tested for emptiness, so that a failure prints the
  // messages themselves.
  EXPECT_EQ(log.Texts(engine::LogLevel::Error), std::vector<std::string>{});
}

}  // namespace
}  // namespace anim_test
