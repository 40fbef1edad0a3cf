// Recorded runs are files players send with bug reports: every number is checked against what its field holds
// before anything converts it, and a record the game wrote reads back the same.
#include <SDL_events.h>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/run_record.h"

namespace {

using json = nlohmann::ordered_json;

// Checks that recorded runs survive writing and reading, and that damaged ones are refused with a
// reason. This function supplies a small valid record, and the refusal tests change one value in a
// fresh copy before handing its text to RunRecord::FromJson. An empty result means refusal, with
// the explanation in `why`. The damage cases rely on its layout: three frames, a key event first
// and a window event with its own screen second.
json GoodRecord() {
  return json::parse(R"({"seed": 3, "scene": "training", "screen": [1280, 720], "adFailure": "none",
    "loginFailure": "none", "saves": {"settings.json": "{}"}, "frames": [0.016, 0.016, 0.016],
    "events": [{"type": "key", "down": true, "key": 106, "scancode": 13, "mod": 0, "repeat": 0, "frame": 1},
               {"type": "window", "event": 6, "data1": 800, "data2": 600, "frame": 2, "screen": [800, 600]}],
    "end": {"scene": "training"}})");
}

TEST(RunRecordFile, AGoodRecordReadsAndWritesBackTheSame) {
  std::string why;
  const auto record = RunRecord::FromJson(GoodRecord().dump(), why);
  ASSERT_TRUE(record) << why;
  EXPECT_EQ(record->seed, 3);
  EXPECT_EQ(record->frames.size(), 3u);
  ASSERT_EQ(record->events.size(), 2u);
  // The window event carries its own screen of 800 by 600, which must not be replaced by the
  // record's 1280 by 720.
  EXPECT_EQ(record->events[1].screenWidth, 800);
  const auto again = RunRecord::FromJson(record->ToJson().dump(), why);
  ASSERT_TRUE(again) << why;
  // Both sides have been through the reader, so they are equal when writing a record and reading
  // it again changes nothing.
  EXPECT_EQ(again->ToJson(), record->ToJson());
}

// Each kind of event the game reads, as the record writes it: read back, it is the same event byte for byte.
TEST(RunRecordFile, EveryKindOfEventIsWrittenUnderItsKeysAndReadsBackTheSame) {
  struct Case {
    std::function<void(SDL_Event&)> make;
    const char* written;
  };
  const std::vector<Case> cases = {
      {[](SDL_Event& e) {
         // SDLK_j is 106, SDL_SCANCODE_J is 13 and KMOD_LSHIFT is 1, the numbers in the expected
         // text. A repeat of 2 shows that the count is kept rather than reduced to yes or no.
         e.type = SDL_KEYUP, e.key.state = SDL_RELEASED, e.key.keysym.sym = SDLK_j;
         e.key.keysym.scancode = SDL_SCANCODE_J, e.key.keysym.mod = KMOD_LSHIFT, e.key.repeat = 2;
       },
       R"({"type":"key","down":false,"key":106,"scancode":13,"mod":1,"repeat":2})"},
      {[](SDL_Event& e) {
         // The negative x shows that a position keeps its sign.
         e.type = SDL_MOUSEBUTTONDOWN, e.button.state = SDL_PRESSED, e.button.button = 3, e.button.clicks = 2;
         e.button.x = -4, e.button.y = 50, e.button.which = 6;
       },
       R"({"type":"mouseButton","down":true,"button":3,"clicks":2,"x":-4,"y":50,"which":6})"},
      {[](SDL_Event& e) {
         e.type = SDL_MOUSEMOTION, e.motion.x = 1, e.motion.y = 2, e.motion.xrel = -3, e.motion.yrel = 4;
         e.motion.state = 5, e.motion.which = 6;
       },
       R"({"type":"mouseMotion","x":1,"y":2,"xrel":-3,"yrel":4,"state":5,"which":6})"},
      {[](SDL_Event& e) { e.type = SDL_MOUSEWHEEL, e.wheel.x = 1, e.wheel.y = -2, e.wheel.which = 3; },
       R"({"type":"mouseWheel","x":1,"y":-2,"which":3})"},
      {[](SDL_Event& e) {
         // These fractions are sums of powers of two, so a float holds them exactly and they print
         // as short decimals. The record keeps SDL's own type number, 1794 for SDL_FINGERMOTION,
         // because finger down, up and motion share the name "finger".
         e.type = SDL_FINGERMOTION, e.tfinger.touchId = 7, e.tfinger.fingerId = 8, e.tfinger.x = 0.5f;
         e.tfinger.y = 0.25f, e.tfinger.dx = -0.5f, e.tfinger.dy = 0.125f, e.tfinger.pressure = 1.0f;
       },
       R"({"type":"finger","sdlType":1794,"touch":7,"finger":8,"x":0.5,"y":0.25,"dx":-0.5,"dy":0.125,"pressure":1.0})"},
      {[](SDL_Event& e) {
         // -32768 is the lowest value of the 16-bit axis field, so the limit itself has to be
         // accepted on reading.
         e.type = SDL_CONTROLLERAXISMOTION, e.caxis.axis = 1, e.caxis.value = -32768, e.caxis.which = 2;
       },
       R"({"type":"padAxis","axis":1,"value":-32768,"which":2})"},
      {[](SDL_Event& e) {
         e.type = SDL_CONTROLLERBUTTONDOWN, e.cbutton.state = SDL_PRESSED, e.cbutton.button = 4, e.cbutton.which = 1;
       },
       R"({"type":"padButton","down":true,"button":4,"which":1})"},
      {[](SDL_Event& e) { e.type = SDL_CONTROLLERDEVICEREMOVED, e.cdevice.which = 3; },
       R"({"type":"padDevice","added":false,"which":3})"},
      {[](SDL_Event& e) { e.type = SDL_APP_DIDENTERBACKGROUND; }, R"({"type":"app","sdlType":260})"},
      {[](SDL_Event& e) { e.type = SDL_WINDOWEVENT, e.window.event = 6, e.window.data1 = 800, e.window.data2 = 600; },
       R"({"type":"window","event":6,"data1":800,"data2":600})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.written);
    RunRecord record;
    record.screenWidth = 1280, record.screenHeight = 720;
    // An event's frame must lie below the number of frames, so a record with an event needs at
    // least one frame to be read back.
    record.frames = {0.016f};
    RunRecord::Event event;
    event.screenWidth = 800, event.screenHeight = 600;
    // SDL_Event is a union, and each case sets only some fields of one member. Zeroing everything
    // first gives the remaining bytes, padding included, a known value for the memcmp at the end.
    std::memset(&event.event, 0, sizeof event.event);
    c.make(event.event);
    record.events.push_back(event);
    json written = record.ToJson()["events"][0];
    // Frame and screen are written for events of every kind, so they are taken out before
    // comparing the keys that belong to this one.
    written.erase("frame");
    written.erase("screen");
    // The JSON type keeps keys in the order they were added, so this text comparison fixes their
    // order as well as their values.
    EXPECT_EQ(written.dump(), c.written);
    std::string why;
    const auto back = RunRecord::FromJson(record.ToJson().dump(), why);
    ASSERT_TRUE(back) << why;
    ASSERT_EQ(back->events.size(), 1u);
    // Compares the whole union, so the reader must also leave every field that the record does not
    // store at zero.
    EXPECT_EQ(std::memcmp(&back->events[0].event, &event.event, sizeof event.event), 0);
  }
}

TEST(RunRecordFile, NumbersNoFieldHoldsAreRefusedNamingTheField) {
  struct Case {
    const char* what;
    std::function<void(json&)> damage;
    const char* reason;
  };
  // With three frames the valid event frames are 0 to 2, so 3 is the first one refused. 1.8e19
  // still fits an unsigned 64-bit integer but not the one-byte repeat field. 3e38 is slightly
  // below the largest float, so converting it would work and only a limit on the length of a frame
  // can refuse it.
  const std::vector<Case> cases = {
      {"a seed past any integer", [](json& r) { r["seed"] = 1e300; }, "\"seed\" must be a number"},
      {"a negative seed", [](json& r) { r["seed"] = -1; }, "\"seed\" must be a number from 0"},
      {"a screen past any window", [](json& r) { r["screen"][0] = 1e20; }, "\"screen[0]\" must be a number from 1"},
      {"a screen of no size", [](json& r) { r["screen"][1] = 0; }, "\"screen[1]\" must be a number from 1"},
      {"an event frame past any frame", [](json& r) { r["events"][0]["frame"] = 1e300; }, "\"frame\" must be"},
      {"an event after the last frame", [](json& r) { r["events"][0]["frame"] = 3; }, "\"frame\" must be"},
      {"a key repeat past a byte", [](json& r) { r["events"][0]["repeat"] = 1.8e19; }, "\"repeat\" must be"},
      {"a scancode SDL has not", [](json& r) { r["events"][0]["scancode"] = 100000; }, "\"scancode\" must be"},
      {"a window event's screen",
       [](json& r) {
         // The braces become a JSON array of two numbers, and only the second is out of range, so
         // the message has to name index 1.
         r["events"][1]["screen"] = {800, 1e20};
       },
       "\"screen[1]\" must be"},
      {"a frame past any float", [](json& r) { r["frames"][1] = 3e38; }, "\"frames[1]\" must be a number"},
      {"a frame of no length", [](json& r) { r["frames"][0] = 0; }, "\"frames[0]\" must be a number"},
      {"a frame back in time", [](json& r) { r["frames"][2] = -0.016; }, "\"frames[2]\" must be a number"},
      {"frames that are no list", [](json& r) { r["frames"] = 0.016; }, "\"frames\" must be a list"},
      {"an event that is no object", [](json& r) { r["events"][0] = 5; }, "an event that is not an object"},
      {"a number as the key", [](json& r) { r["events"][0]["key"] = "j"; }, "\"key\" must be a number"},
      {"a save outside the data folder", [](json& r) { r["saves"]["../x.json"] = "{}"; }, "outside the data folder"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from an undamaged record, so the reason found can only come from its own
    // change.
    json r = GoodRecord();
    c.damage(r);
    std::string why;
    EXPECT_FALSE(RunRecord::FromJson(r.dump(), why));
    EXPECT_NE(why.find(c.reason), std::string::npos) << why;
  }
}

TEST(RunRecordFile, TextThatIsNoRecordIsRefusedWithTheReason) {
  struct Case {
    std::string text;
    const char* reason;
  };
  // The 100000 brackets are balanced, so their depth is the only thing wrong with the nesting. The
  // last text is valid JSON, but a list where an object is needed.
  const Case cases[] = {
      {"{\"seed\": ", "not valid JSON"},
      {std::string(100000, '[') + std::string(100000, ']'), "nest more than 64 deep"},
      {"[1, 2]", "not a JSON object"},
  };
  for (const Case& c : cases) {
    std::string why;
    EXPECT_FALSE(RunRecord::FromJson(c.text, why));
    EXPECT_NE(why.find(c.reason), std::string::npos) << why;
  }
}

}  // namespace
