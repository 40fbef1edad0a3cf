// Input scripts read from JSON, as the simulator plays them.
#include "engine/input/input_script.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "support/engine_fixture.h"

namespace {

using engine::InputScript;

// Feeds JSON text to the script reader and checks what comes out: either a playable script or
// null, plus the error lines left in the log. One test hands the script to the input service and
// steps the engine frame by frame, so parsing, playback and the resulting key and action states
// are checked as one chain. The others stop at the parsed script and compare its size, its events
// and the exact log texts. A bad entry costs just that entry, while a document that is not an
// object with events, or not JSON, costs the whole script.
class Scripts : public testing_support::EngineTest {};

TEST_F(Scripts, AJsonScriptDrivesKeysActionsAndTheController) {
  auto script = InputScript::FromJson(R"({ "events": [
      { "frame": 0, "key": "D", "down": true },
      { "frame": 1, "tap": "J", "frames": 2 },
      { "frame": 2, "pad": "b", "down": true },
      { "frame": 3, "key": "D", "down": false },
      { "frame": 3, "axis": "leftx", "value": -1.0 } ] })");
  ASSERT_NE(script, nullptr);
  // Five entries give six events, because the tap becomes a press on frame 1 and a release on
  // frame 1 + 2 = 3.
  EXPECT_EQ(script->size(), 6u);
  engine::Input::service().Play(script);
  std::vector<std::string> frames;
  for (int f = 0; f < 5; ++f) {
    // The state is read after the frame has run, so entry f of the list already includes the
    // events of frame f.
    eng().RunFrame();
    const glm::vec2 move = engine::Input::Action("Move")->value();
    frames.push_back(std::to_string(static_cast<int>(move.x)) + (engine::Input::GetKey(SDLK_j) ? " J" : "") +
                     (engine::Input::Action("BackJump")->isPressed() ? " B" : ""));
  }
  // D holds x at 1 for frames 0 to 2 and J shows on frames 1 and 2. On frame 3 both keys are up
  // and the stick takes over with -1. The last entry repeats the fourth because an axis and a pad
  // button keep their state until another event changes it.
  EXPECT_EQ(frames, (std::vector<std::string>{"1", "1 J", "1 J B", "-1 B", "-1 B"}));
}

TEST_F(Scripts, BadEntriesAreLeftOutWithOneLineEachAndTheRestPlays) {
  engine::LogCapture log;
  auto script = InputScript::FromJson(R"({ "events": [
      { "frame": 0, "key": "NoSuchKey" },
      { "key": "J" },
      { "frame": 1, "finger": 1, "phase": "sideways" },
      { "frame": 1, "mouse": "down", "x": "left" },
      { "frame": 1, "pad": "turbo" },
      { "frame": 2, "jump": true },
      { "frame": 2, "finger": 3, "phase": "down", "x": 10, "y": 20 } ] })",
                                      "bot.json");
  ASSERT_NE(script, nullptr);
  // The finger event of frame 2 is the one entry of seven that survives.
  EXPECT_EQ(script->size(), 1u);
  const auto errors = log.Texts(engine::LogLevel::Error);
  // Messages come in entry order with zero-based event numbers, so errors[3] belongs to the mouse
  // entry whose x is a string.
  ASSERT_EQ(errors.size(), 6u);
  EXPECT_EQ(errors[0], "bot.json: event 0: unknown key; left out");
  EXPECT_EQ(errors[1], "bot.json: event 1: needs a \"frame\" number from 0 to 1000000000; left out");
  EXPECT_EQ(errors[3], "bot.json: event 3: a value has the wrong type; left out");
  const auto e = script->EventsAt(2);
  ASSERT_EQ(e.size(), 1u);
  EXPECT_EQ(e[0].type, SDL_FINGERDOWN);
  EXPECT_EQ(e[0].tfinger.fingerId, 3);

  // A valid JSON document of the wrong shape gives null, unlike an object whose entries are all
  // bad, which gives an empty script.
  EXPECT_EQ(InputScript::FromJson("[1, 2]", "bot.json"), nullptr);
  EXPECT_TRUE(log.Has(engine::LogLevel::Error, "bot.json: expected a JSON object with an \"events\" array"));
}

TEST_F(Scripts, EachKindOfEventSaysWhatItCannotUse) {
  struct Case {
    const char* event;
    const char* error;  // empty: the event is taken
  };
  const Case cases[] = {
      {R"({"frame": 0, "tap": "NoSuchKey"})", "unknown key"},
      {R"({"frame": 0, "key": "J", "down": "yes"})", "a value has the wrong type"},
      {R"({"frame": 0, "finger": 1, "phase": 2})", "a value has the wrong type"},
      {R"({"frame": 0, "finger": -1, "phase": "down"})", "\"finger\" must be a number"},
      {R"({"frame": 0, "mouse": "hover"})", "\"mouse\" must be down, move or up"},
      {R"({"frame": 0, "pad": 3})", "unknown controller button"},
      {R"({"frame": 0, "axis": "nope"})", "unknown controller axis"},
      {R"({"frame": 0, "axis": "leftx", "value": 1e9})", "\"value\" must lie from -1000000 to 1000000"},
      {R"({"frame": 0, "focus": "gone"})", "\"focus\" must be lost or background"},
      {R"({"frame": 0, "jump": true})", "needs one of key, tap, finger, mouse, pad, axis, focus"},
      {R"({"frame": 0, "focus": "lost"})", ""},
      // Several kinds in one event: the first of key, tap, finger, mouse, pad, axis, focus decides.
      {R"({"frame": 0, "mouse": "hover", "pad": "a"})", "\"mouse\" must be down, move or up"},
      {R"({"frame": 0, "pad": "a", "mouse": "hover"})", "\"mouse\" must be down, move or up"},
      {R"({"frame": 0, "pad": "a", "axis": "nope"})", ""},
  };
  for (const Case& c : cases) {
    // A fresh capture for each case keeps one case's errors out of the next comparison.
    engine::LogCapture log;
    auto script = InputScript::FromJson(std::string(R"({"events": [)") + c.event + "]}", "bot.json");
    ASSERT_NE(script, nullptr) << c.event;
    const auto errors = log.Texts(engine::LogLevel::Error);
    if (*c.error) {
      // Comparing the whole vector also proves that a bad event is reported once and not by
      // several checks in turn.
      EXPECT_EQ(errors, std::vector<std::string>{std::string("bot.json: event 0: ") + c.error + "; left out"})
          << c.event;
      EXPECT_EQ(script->size(), 0u) << c.event;
    } else {
      EXPECT_TRUE(errors.empty()) << c.event;
      EXPECT_EQ(script->size(), 1u) << c.event;
    }
  }
}

TEST_F(Scripts, NumbersPastWhatARunReachesAreLeftOut) {
  // A tap's release frame was once the frame plus its length, overflowing for frames near the largest number.
  engine::LogCapture log;
  auto script = InputScript::FromJson(R"({ "events": [
      { "frame": 9223372036854775807, "tap": "J" },
      { "frame": 1e20, "tap": "J" },
      { "frame": 0, "tap": "J", "frames": 1e20 },
      { "frame": 0, "finger": 1, "phase": "down", "x": 1e20, "y": 5 },
      { "frame": 0, "finger": 18446744073709551615, "phase": "down" },
      { "frame": 3, "tap": "K", "frames": 2 } ] })",
                                      "bot.json");
  ASSERT_NE(script, nullptr);
  // What remains is the K tap: pressed on frame 3 and released on 3 + 2 = 5, which is also the
  // last frame.
  EXPECT_EQ(script->size(), 2u);
  EXPECT_EQ(script->lastFrame(), 5);
  EXPECT_EQ(log.Texts(engine::LogLevel::Error),
            (std::vector<std::string>{"bot.json: event 0: needs a \"frame\" number from 0 to 1000000000; left out",
                                      "bot.json: event 1: needs a \"frame\" number from 0 to 1000000000; left out",
                                      "bot.json: event 2: \"frames\" must lie from 1 to 1000000; left out",
                                      "bot.json: event 3: \"x\" must lie from -1000000 to 1000000; left out",
                                      "bot.json: event 4: \"finger\" must be a number; left out"}));
  // 1e400 is beyond a double, so the parser rejects the document itself. 1e20 above is a legal
  // number that fails a range check and loses just its own entry.
  EXPECT_EQ(InputScript::FromJson(R"({"events": [{"frame": 1e400}]})", "bot.json"), nullptr);
  // The capture still holds the five messages from before, so the newest one is read from the
  // back.
  EXPECT_TRUE(log.Texts(engine::LogLevel::Error).back().starts_with("Could not read bot.json: not valid JSON (number"));
}

}  // namespace
