// The fixed joystick's values: range, dead zone, axis options, snapping, and following the keys.
#include "engine/ui/joystick.h"

#include <cmath>

#include <SDL.h>

#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/input/input_script.h"
#include "engine/ui/canvas.h"
#include "engine/ui/widgets.h"
#include "support/engine_fixture.h"

namespace {

using engine::AxisOptions;
using engine::FixedJoystick;

// Checks how a fixed joystick turns a finger's offset, or the keys of the action it follows, into
// a horizontal and a vertical value. Each row of a table sets up a bare stick, feeds it one offset
// and compares the values read back, with no engine running. The test with keys puts a stick on a
// canvas instead, where injected events take effect once a frame runs.
struct StickCase {
  const char* name;
  glm::vec2 offset;  // where the finger is, in base radii from the centre (+y up)
  float deadZone = 0;
  AxisOptions axes = AxisOptions::Both;
  bool snapX = false, snapY = false;
  float handleRange = 1;
  glm::vec2 expected;
};

class StickCases : public ::testing::TestWithParam<StickCase> {};

TEST_P(StickCases, ReportsHorizontalAndVertical) {
  const StickCase& c = GetParam();
  FixedJoystick stick;
  stick.followAction.clear();  // the finger alone
  stick.deadZone = c.deadZone;
  stick.axisOptions = c.axes;
  stick.snapX = c.snapX;
  stick.snapY = c.snapY;
  stick.handleRange = c.handleRange;
  stick.SetInputFromOffset(c.offset);
  EXPECT_NEAR(stick.Horizontal(), c.expected.x, 1e-5);
  EXPECT_NEAR(stick.Vertical(), c.expected.y, 1e-5);
  EXPECT_EQ(stick.Direction(), glm::vec2(stick.Horizontal(), stick.Vertical()));
  // No tolerance here: a clamped value one rounding step above 1 would pass the comparisons above
  // and still fail these bounds.
  EXPECT_LE(std::abs(stick.Horizontal()), 1.0f);
  EXPECT_LE(std::abs(stick.Vertical()), 1.0f);
}

// Each part of a unit vector at 45 degrees, about 0.7071: the offset {5, 5} is 7.07 long, and
// dividing by that length gives this on both axes.
const float kDiag = std::sqrt(0.5f);

// A row's name ends its test's name, so it must be unique and hold only letters, digits and
// underscores. Snapping goes by angle: {0.3, 0.9} lies 18 degrees off vertical and gives x = 0,
// {0.5, 0.5} lies at 45 and gives 1. With a single axis the angle no longer counts, so {0.2, 0.9}
// still gives 1. A handle range of 0.5 divides the offset: 0.25 becomes 0.5.
INSTANTIATE_TEST_SUITE_P(
    Values, StickCases,
    ::testing::Values(
        StickCase{"centre", {0, 0}, 0, AxisOptions::Both, false, false, 1, {0, 0}},
        StickCase{"inside_the_range_as_is", {0.3f, -0.4f}, 0, AxisOptions::Both, false, false, 1, {0.3f, -0.4f}},
        StickCase{"past_the_edge_clamps_to_the_circle", {3, 0}, 0, AxisOptions::Both, false, false, 1, {1, 0}},
        StickCase{"far_diagonal_is_unit_length", {5, 5}, 0, AxisOptions::Both, false, false, 1, {kDiag, kDiag}},
        StickCase{"inside_dead_zone_is_zero", {0.1f, 0.1f}, 0.2f, AxisOptions::Both, false, false, 1, {0, 0}},
        StickCase{"past_dead_zone_is_not_rescaled", {0.3f, 0}, 0.2f, AxisOptions::Both, false, false, 1, {0.3f, 0}},
        StickCase{"smaller_handle_range_reaches_full_sooner",
                  {0.25f, 0},
                  0,
                  AxisOptions::Both,
                  false,
                  false,
                  0.5f,
                  {0.5f, 0}},
        StickCase{"horizontal_only", {0.5f, 0.7f}, 0, AxisOptions::Horizontal, false, false, 1, {0.5f, 0}},
        StickCase{"vertical_only", {0.5f, -0.7f}, 0, AxisOptions::Vertical, false, false, 1, {0, -0.7f}},
        StickCase{"snap_x_mostly_sideways", {0.6f, 0.2f}, 0, AxisOptions::Both, true, false, 1, {1, 0.2f}},
        StickCase{"snap_x_left", {-0.3f, -0.25f}, 0, AxisOptions::Both, true, false, 1, {-1, -0.25f}},
        StickCase{"snap_x_near_straight_up_is_zero", {0.3f, 0.9f}, 0, AxisOptions::Both, true, false, 1, {0, 0.9f}},
        StickCase{
            "snap_x_near_straight_down_is_zero", {-0.2f, -0.9f}, 0, AxisOptions::Both, true, false, 1, {0, -0.9f}},
        StickCase{"snap_x_at_45_degrees", {0.5f, 0.5f}, 0, AxisOptions::Both, true, false, 1, {1, 0.5f}},
        StickCase{"snap_x_in_dead_zone_stays_zero", {0.05f, 0}, 0.1f, AxisOptions::Both, true, false, 1, {0, 0}},
        StickCase{"snap_y_near_level_is_zero", {0.9f, 0.2f}, 0, AxisOptions::Both, false, true, 1, {0.9f, 0}},
        StickCase{"snap_both", {-0.5f, 0.6f}, 0, AxisOptions::Both, true, true, 1, {-1, 1}},
        StickCase{
            "snap_on_a_single_axis_is_its_sign", {0.2f, 0.9f}, 0, AxisOptions::Horizontal, true, false, 1, {1, 0}}),
    [](const ::testing::TestParamInfo<StickCase>& info) { return std::string(info.param.name); });

// Lifting the finger must clear the stored offset itself, not only the held flag.
TEST(Joystick, LettingGoOrDisablingCentresTheStick) {
  FixedJoystick stick;
  stick.followAction.clear();
  stick.SetInputFromOffset({0.5f, 0.5f});
  stick.OnPointerUp({}, false);
  EXPECT_EQ(stick.Direction(), glm::vec2(0.0f));
  EXPECT_FALSE(stick.held());
}

class JoystickWithKeys : public testing_support::EngineTest {};

TEST_F(JoystickWithKeys, FollowsTheMoveActionUntilAFingerTakesOver) {
  // At 1280 x 720 the canvas scale is 1, so units equal pixels; the stick's centre, 140 units
  // above the bottom edge, is at y = 720 - 140 = 580.
  engine::Screen::SetSize(1280, 720);
  engine::Canvas* canvas = engine::MakeCanvas("HUD");
  // Centre (140, 580) on screen, radius 100.
  FixedJoystick* stick =
      engine::MakeJoystick(canvas->transform(), "Joystick", engine::UiPlace::At({0, 0}, {40, 40}, {200, 200}));
  stick->snapX = true;
  // D and W together push at 45 degrees with length 1: x snaps from 0.7071 to 1, while y has no
  // snapping and stays.
  engine::Input::Inject(engine::InputScript::MakeKey(SDLK_d, true));
  engine::Input::Inject(engine::InputScript::MakeKey(SDLK_w, true));
  eng().RunFrame();
  EXPECT_FLOAT_EQ(stick->Horizontal(), 1.0f);  // snapped
  EXPECT_NEAR(stick->Vertical(), std::sqrt(0.5f), 1e-6);

  // Both keys are still down. The finger is 50 of 100 pixels left of the centre, an offset of
  // {-0.5, 0} that snaps to -1; the vertical 0 shows that W no longer counts.
  engine::Input::Inject(engine::InputScript::MakeFinger(SDL_FINGERDOWN, 1, 1, {90, 580}));  // half left
  eng().RunFrame();
  EXPECT_FLOAT_EQ(stick->Horizontal(), -1.0f);
  EXPECT_FLOAT_EQ(stick->Vertical(), 0.0f);

  engine::Input::Inject(engine::InputScript::MakeFinger(SDL_FINGERUP, 1, 1, {90, 580}));
  // The keys go up in the same frame as the finger, or the followed action would steer the stick
  // again.
  engine::Input::Inject(engine::InputScript::MakeKey(SDLK_d, false));
  engine::Input::Inject(engine::InputScript::MakeKey(SDLK_w, false));
  eng().RunFrame();
  EXPECT_EQ(stick->Direction(), glm::vec2(0.0f));

  stick->followAction.clear();
  engine::Input::Inject(engine::InputScript::MakeKey(SDLK_d, true));
  eng().RunFrame();
  EXPECT_EQ(stick->Direction(), glm::vec2(0.0f));
}

}  // namespace
