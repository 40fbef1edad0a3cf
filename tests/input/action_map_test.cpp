// Actions from keys and controllers: phases, 2D values, the bindings file, and key polling.
#include "engine/input/action_map.h"

#include <SDL.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/input/input_script.h"
#include "support/engine_fixture.h"

namespace {

using engine::ActionPhase;
using engine::Input;
using engine::InputScript;

std::string PhaseName(ActionPhase p) {
  switch (p) {
    case ActionPhase::Started: return "started";
    case ActionPhase::Performed: return "performed";
    case ActionPhase::Cancelled: return "cancelled";
    default: return "waiting";
  }
}

// Gathers every callback as a line of text, so a test can compare the whole sequence at once: a
// callback too many shows up as clearly as a missing one. Key hands over an event, and Frame runs
// the frame in which it takes effect.
class Actions : public testing_support::EngineTest {
 protected:
  // Records "<phase> x,y" for every callback of an action.
  void Watch(const std::string& action) {
    engine::InputAction* a = Input::Action(action);
    // A failed ASSERT leaves this function and not the calling test, but here it does keep the
    // null action from being used.
    ASSERT_NE(a, nullptr) << action;
    a->AddCallback([this](const engine::ActionContext& ctx) {
      char buf[64];
      // Two decimals keep rounding out of the comparison, so a diagonal of 0.7071 reads 0.71. A
      // button has its value in x and 0 in y.
      std::snprintf(buf, sizeof buf, "%s %.2f,%.2f", PhaseName(ctx.phase).c_str(), ctx.value.x, ctx.value.y);
      seen.emplace_back(buf);
    });
  }
  void Key(SDL_Keycode k, bool down) { Input::Inject(InputScript::MakeKey(k, down)); }
  void Frame() { eng().RunFrame(); }
  std::vector<std::string> seen;
};

TEST_F(Actions, AButtonStartsAndPerformsOnPressAndCancelsOnRelease) {
  Watch("PrimaryAttack");
  Key(SDLK_j, true);
  Frame();
  // One press gives both callbacks in the same frame, started before performed.
  EXPECT_EQ(seen, (std::vector<std::string>{"started 1.00,0.00", "performed 1.00,0.00"}));
  EXPECT_TRUE(Input::Action("PrimaryAttack")->isPressed());
  EXPECT_TRUE(Input::Action("PrimaryAttack")->WasPressedThisFrame());
  Frame();
  Frame();
  EXPECT_EQ(seen.size(), 2u);  // holding is not news
  EXPECT_FALSE(Input::Action("PrimaryAttack")->WasPressedThisFrame());
  Key(SDLK_j, false);
  Frame();
  EXPECT_EQ(seen.back(), "cancelled 0.00,0.00");
  EXPECT_EQ(Input::Action("PrimaryAttack")->phase(), ActionPhase::Waiting);
  EXPECT_TRUE(Input::Action("PrimaryAttack")->WasReleasedThisFrame());
}

TEST_F(Actions, TwoSourcesOfOneButtonCancelOnlyWhenBothAreReleased) {
  Watch("PrimaryAttack");
  Key(SDLK_j, true);
  Frame();
  // The script serves only as a maker of events here: it builds the button event, which is taken
  // from its frame 0 and injected directly without playing the script.
  Input::Inject([] {
    InputScript s;
    return s.PadButton(SDL_CONTROLLER_BUTTON_X, true).EventsAt(0)[0];
  }());
  Frame();
  Key(SDLK_j, false);
  Frame();
  // J is up but the controller's X still holds the action. The second source going down must not
  // start it again, and the first one going up must not cancel it.
  EXPECT_TRUE(Input::Action("PrimaryAttack")->isPressed());
  Input::Inject(InputScript().PadButton(SDL_CONTROLLER_BUTTON_X, false).EventsAt(0)[0]);
  Frame();
  EXPECT_EQ(seen, (std::vector<std::string>{"started 1.00,0.00", "performed 1.00,0.00", "cancelled 0.00,0.00"}));
}

TEST_F(Actions, MoveIsATwoDimensionalCompositeOfWasdAndArrows) {
  Watch("Move");
  Key(SDLK_w, true);
  Frame();
  Key(SDLK_d, true);
  Frame();
  Key(SDLK_w, false);
  Frame();
  Key(SDLK_LEFT, true);  // arrows are a second composite; the strongest source wins, ties keep the first
  Frame();
  Key(SDLK_d, false);
  Frame();
  Key(SDLK_LEFT, false);
  Frame();
  // W alone gives (0, 1), and W with D is scaled to length 1, hence 0.71 on both axes. Left
  // against D is a tie that D keeps, so that frame adds no line. Letting go of D then turns the
  // value straight to (-1, 0) without a cancel between.
  EXPECT_EQ(seen, (std::vector<std::string>{"started 0.00,1.00", "performed 0.00,1.00", "performed 0.71,0.71",
                                            "performed 1.00,0.00", "performed -1.00,0.00", "cancelled 0.00,0.00"}));
}

TEST_F(Actions, OppositeKeysCancelOut) {
  Watch("Move");
  Key(SDLK_a, true);
  // Both keys go down before the same frame, so the action sees a sum of zero and does not start
  // at all.
  Key(SDLK_d, true);
  Frame();
  EXPECT_TRUE(seen.empty());
}

TEST_F(Actions, LeftStickMovesWithItsDeadZoneAndUpIsPositive) {
  Watch("Move");
  auto script = std::make_shared<InputScript>();
  script->At(0).PadAxis(SDL_CONTROLLER_AXIS_LEFTX, 0.1f);  // inside the 0.2 dead zone
  script->At(1).PadAxis(SDL_CONTROLLER_AXIS_LEFTX, 0.6f);  // (0.6 - 0.2) / 0.8 = 0.5
  // Both axes change in one frame, so the stick does not pass through the centre and the action
  // goes on performing. SDL reports up as negative, and the value must come out positive.
  script->At(2).PadAxis(SDL_CONTROLLER_AXIS_LEFTX, 0.0f).PadAxis(SDL_CONTROLLER_AXIS_LEFTY, -1.0f);  // pushed up
  script->At(3).PadAxis(SDL_CONTROLLER_AXIS_LEFTY, 0.0f);
  Input::service().Play(script);
  eng().RunFrames(4);
  // Four lines from four frames: none for the touch inside the dead zone, two for the start, one
  // for the change of direction and one for the cancel.
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_EQ(seen[0], "started 0.50,0.00");
  EXPECT_EQ(seen[2], "performed 0.00,1.00");
  EXPECT_EQ(seen[3], "cancelled 0.00,0.00");
  EXPECT_FALSE(Input::service().scriptRunning());
}

TEST_F(Actions, KeyDownIsTrueOnlyInTheFrameTheKeyWentDown) {
  Key(SDLK_o, true);
  Frame();
  EXPECT_TRUE(Input::GetKeyDown(SDLK_o));
  EXPECT_TRUE(Input::GetKey(SDLK_o));
  SDL_Event repeat = InputScript::MakeKey(SDLK_o, true);
  // SDL marks the events of a held key with this flag. Without looking at it, the input would
  // report a new press at the keyboard's repeat rate.
  repeat.key.repeat = 1;  // held keys repeat; that is not a new press
  Input::Inject(repeat);
  Frame();
  EXPECT_FALSE(Input::GetKeyDown(SDLK_o));
  EXPECT_TRUE(Input::GetKey(SDLK_o));
  Key(SDLK_o, false);
  Frame();
  EXPECT_TRUE(Input::GetKeyUp(SDLK_o));
  EXPECT_FALSE(Input::GetKey(SDLK_o));
  Frame();
  EXPECT_FALSE(Input::GetKeyUp(SDLK_o));
}

TEST_F(Actions, APressAndReleaseInOneFrameStillCountsAsAKeyDown) {
  Key(SDLK_i, true);
  Key(SDLK_i, false);
  Frame();
  // The key is already up when the frame ends, so its state alone would miss a quick tap. The
  // press has to be noted when its event arrives.
  EXPECT_TRUE(Input::GetKeyDown(SDLK_i));
  EXPECT_FALSE(Input::GetKey(SDLK_i));
}

TEST_F(Actions, LosingFocusLetsGoOfHeldKeysAndActions) {
  Watch("BackJump");
  Key(SDLK_l, true);
  Frame();
  // L gets no key-up in this test, as when the player lets go while another window has the focus.
  // The lost focus must release the key itself, or the action would stay held.
  SDL_Event focus{};
  focus.type = SDL_WINDOWEVENT;
  focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  Input::Inject(focus);
  Frame();
  EXPECT_FALSE(Input::GetKey(SDLK_l));
  EXPECT_EQ(seen.back(), "cancelled 0.00,0.00");
}

TEST_F(Actions, ScriptsDeliverEventsOnTheirFrames) {
  auto script = std::make_shared<InputScript>();
  // The key goes down in frame 2 and up three frames later, so it is held in frames 2, 3 and 4 and
  // free again in frame 5.
  script->At(2).Tap(SDLK_k, 3);
  Input::service().Play(script);
  std::vector<bool> held;
  for (int f = 0; f < 7; ++f) {
    Frame();
    held.push_back(Input::GetKey(SDLK_k));
  }
  EXPECT_EQ(held, (std::vector<bool>{false, false, true, true, true, false, false}));
}

TEST_F(Actions, ARemovedCallbackHearsNothingMore) {
  engine::InputAction* a = Input::Action("Interact");
  int calls = 0;
  const int id = a->AddStarted([&](const engine::ActionContext&) { ++calls; });
  Key(SDLK_e, true);
  Frame();
  // Removed between frames while the key is still down. The second press below would raise the
  // count to 2 if the callback were still listening.
  a->RemoveCallback(id);
  Key(SDLK_e, false);
  Frame();
  Key(SDLK_e, true);
  Frame();
  EXPECT_EQ(calls, 1);
}

// Stands in for the window backend: dispatches its events from its own input stage.
struct FakeWindow : engine::Service {
  std::vector<SDL_Event> pending;
  // Hands the waiting events to the sinks from inside the input stage. They are cleared
  // afterwards, or every later frame would deliver the same presses again.
  void PollInput() override {
    for (const SDL_Event& e : pending) engine::EventSinks::Dispatch(e);
    pending.clear();
  }
};

TEST_F(Actions, WindowEventsCountInTheFrameTheyArriveWhicheverServicePollsFirst) {
  Input::service();  // created before the window: the window polls after input
  auto& window = eng().service<FakeWindow>();
  window.pending.push_back(InputScript::MakeKey(SDLK_j, true));
  Frame();
  // Input took its turn before the window sent this press, yet key and action both show it in the
  // same frame. Events may therefore be applied only after all services have polled; applying them
  // in input's own turn would make them a frame late.
  EXPECT_TRUE(Input::GetKeyDown(SDLK_j));
  EXPECT_TRUE(Input::Action("PrimaryAttack")->isPressed());
  window.pending.push_back(InputScript::MakeKey(SDLK_j, false));
  Frame();
  EXPECT_FALSE(Input::GetKeyDown(SDLK_j));
  EXPECT_TRUE(Input::GetKeyUp(SDLK_j));
  EXPECT_FALSE(Input::Action("PrimaryAttack")->isPressed());
  // Between frames nothing is applied early: the next frame sees it.
  engine::EventSinks::Dispatch(InputScript::MakeKey(SDLK_k, true));
  // An event sent outside a frame waits. Applied at once, it could change a key's state between
  // two reads in the same frame.
  EXPECT_FALSE(Input::GetKey(SDLK_k));
  Frame();
  EXPECT_TRUE(Input::GetKeyDown(SDLK_k));
}

TEST(BindingsFile, TheShippedFileBindsTheGameActions) {
  engine::log::SetConsoleEnabled(false);
  engine::LogCapture log;
  engine::ActionMap map;
  ASSERT_TRUE(map.LoadFile("data/input/bindings.json"));
  EXPECT_TRUE(log.Texts(engine::LogLevel::Error).empty());
  for (const char* name : {"Move", "PrimaryAttack", "SecondaryAttack", "PrimarySkill", "BackJump", "Dash",
                           "DashDirection", "Attack", "Interact"})
    EXPECT_NE(map.Find(name), nullptr) << name;
  EXPECT_EQ(map.Find("Move")->type(), engine::ActionType::Vector2);
  const auto& b = map.Find("PrimaryAttack")->bindings();
  ASSERT_FALSE(b.empty());
  // The order of the bindings is part of what is checked: the J key has to come first for the
  // attack, whatever else is bound to it.
  EXPECT_EQ(b[0].kind, engine::ActionBinding::Kind::Key);
  EXPECT_EQ(b[0].key, SDLK_j);
}

// One damaged bindings file. The name becomes part of the test's name, so it may hold only what
// GoogleTest allows there: letters, digits and underscores.
struct BadBindings {
  const char* name;
  const char* json;
  const char* error;  // part of the expected error line
};

class BadBindingFiles : public ::testing::TestWithParam<BadBindings> {};

// A damaged file is told once, naming the file and the field, and every action keeps what it had: a game with
// half its keys read is worse than one with the keys it started with.
TEST_P(BadBindingFiles, AreReportedOnceAndLeaveTheMapAsItWas) {
  engine::log::SetConsoleEnabled(false);
  engine::ActionMap map;
  // The state to be kept: one action, "Good", on G. Several damaged files bind "Good" to J or K
  // instead, so a loader that applied entries as it read them would be caught by the key at the
  // end.
  ASSERT_TRUE(map.LoadJson(R"({"actions":[{"name":"Good","bindings":[{"key":"G"}]}]})", "before.json"));
  engine::LogCapture log;
  // The second argument is the name to use in messages, so the error can name a file even though
  // the text came from memory.
  EXPECT_FALSE(map.LoadJson(GetParam().json, "test.json"));
  const auto errors = log.Texts(engine::LogLevel::Error);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("test.json"), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find(GetParam().error), std::string::npos) << errors[0];
  // One action with its one binding means that nothing was added, removed or merged from the
  // refused file.
  ASSERT_EQ(map.actions().size(), 1u);
  ASSERT_EQ(map.Find("Good")->bindings().size(), 1u);
  EXPECT_EQ(map.Find("Good")->bindings()[0].key, SDLK_g);
}

// The indexes in the expected messages count from 0, so bindings[1] is the second binding. Many
// entries put something sound before or after the damage, such as a good J ahead of the unknown
// key or a good action behind the half composite, to show that the readable part is not taken over
// either.
INSTANTIATE_TEST_SUITE_P(
    Files, BadBindingFiles,
    ::testing::Values(
        BadBindings{"not_json", "{ actions: ", "test.json: not valid JSON"},
        BadBindings{"no_actions", "{ \"maps\": [] }", "expected an object with an \"actions\" list"},
        BadBindings{"unknown_key", R"({"actions":[{"name":"Good","bindings":[{"key":"J"},{"key":"NoSuchKey"}]}]})",
                    "\"actions[0].bindings[1].key\" names an unknown key 'NoSuchKey'"},
        BadBindings{"unknown_button", R"({"actions":[{"name":"Good","bindings":[{"gamepad":"turbo"},{"key":"J"}]}]})",
                    "\"actions[0].bindings[0].gamepad\" names an unknown controller button 'turbo'"},
        BadBindings{
            "half_composite",
            R"({"actions":[{"name":"Move","type":"vector2","bindings":[{"composite":{"up":"W"}}]},{"name":"Good","bindings":[{"key":"K"}]}]})",
            "\"actions[0].bindings[0].composite\" needs"},
        BadBindings{"unknown_type", R"({"actions":[{"name":"Aim","type":"quaternion"}]})",
                    "\"actions[0].type\" names an unknown type 'quaternion'"},
        BadBindings{"type_of_a_number",
                    R"({"actions":[{"name":"Good","bindings":[{"key":"K"}]},{"name":"A","type":5}]})",
                    "\"actions[1].type\" must be a name in quotes"},
        BadBindings{
            "device_of_a_number",
            R"({"actions":[{"name":"Move","type":"vector2","bindings":[{"composite":{"up":"W","down":"S","left":"A","right":"D"},"device":7}]}]})",
            "\"actions[0].bindings[0].device\" must be a name in quotes"},
        BadBindings{
            "unknown_device",
            R"({"actions":[{"name":"Move","type":"vector2","bindings":[{"composite":{"up":"W","down":"S","left":"A","right":"D"},"device":"wheel"}]}]})",
            "\"actions[0].bindings[0].device\" must be \"keyboard\" or \"gamepad\""},
        BadBindings{
            "dead_zone_past_full_travel",
            R"({"actions":[{"name":"Aim","type":"vector2","bindings":[{"gamepad":"rightstick","deadzone":1e20}]}]})",
            "\"actions[0].bindings[0].deadzone\" must be a number from 0 to 1"},
        BadBindings{"bindings_not_a_list", R"({"actions":[{"name":"Good","bindings":{"key":"K"}}]})",
                    "\"actions[0].bindings\" must be a list"},
        BadBindings{"nameless", R"({"actions":[{"type":"button"},{"name":"Good","bindings":[{"key":"K"}]}]})",
                    "\"actions[0].name\" is missing"}),
    [](const ::testing::TestParamInfo<BadBindings>& info) { return std::string(info.param.name); });

}  // namespace
