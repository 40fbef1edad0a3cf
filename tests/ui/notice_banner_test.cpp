// The notice banner: shows the current notice over everything, lets touches through, and goes when it ends.
#include "engine/ui/notice_view.h"

#include <gtest/gtest.h>

#include "engine/object/notices.h"
#include "engine/ui/button.h"
#include "engine/ui/pointer.h"
#include "engine/ui/text.h"
#include "ui_fixture.h"

namespace {

// Posts notices and runs frames to check that the banner appears, grows for a long text, hides
// when its time is up and sits in front of other canvases without catching taps. Posts go through
// the shared Notices::Get(), and the view shows them once a frame has run.
class NoticeBanner : public ui_testing::UiTest {};

TEST_F(NoticeBanner, ShowsTheCurrentNoticeThenHides) {
  engine::NoticeView* view = engine::MakeNoticeBanner(engine::UiPlace::At({0.5f, 0.5f}, {0, 0}, {600, 56}));
  eng().RunFrame();
  EXPECT_FALSE(view->banner->activeSelf()) << "nothing to say, nothing shown";

  const std::string longText(40, 'x');
  engine::Notices::Get().Post("存档已损坏 " + longText + " " + longText);
  eng().RunFrame();
  ASSERT_TRUE(view->banner->activeSelf());
  EXPECT_EQ(view->label->text(), "存档已损坏 " + longText + " " + longText);
  EXPECT_GT(view->banner->GetComponent<engine::RectTransform>()->sizeDelta.y, 56.0f) << "a long text grows the banner";

  // At the test clock's 60 frames a second this is the full show time, plus two frames of slack.
  eng().RunFrames(static_cast<int>(engine::Notices::kShowSeconds * 60.0f) + 2);
  EXPECT_FALSE(view->banner->activeSelf());
}

TEST_F(NoticeBanner, DrawsOverTheFadeAndLetsTouchesThrough) {
  engine::Canvas* under = MakeCanvas(100, "Fade");
  engine::Button* button = engine::MakeButton(under->transform(), "Resume", "回到游戏",
                                              engine::UiPlace::At({0.5f, 0.5f}, {0, 0}, {200, 80}));
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });
  engine::MakeNoticeBanner(engine::UiPlace::At({0.5f, 0.5f}, {0, 0}, {600, 120}));
  engine::Notices::Get().Post("时间耗尽");
  // The banner has to be up before the tap, or the tap would meet the button alone and prove
  // nothing.
  eng().RunFrame();

  const std::vector<engine::Canvas*> order = engine::Canvas::ActiveCanvases();
  ASSERT_FALSE(order.empty());
  // The list runs from front to back, so the notices come ahead of a canvas with sorting order
  // 100.
  EXPECT_EQ(order.front()->gameObject().name(), "Notices");
  engine::PointerRouter router;
  router.Down({1, 1}, {640, 360});
  router.Up({1, 1}, {640, 360});
  EXPECT_EQ(clicks, 1) << "the banner over the button does not swallow the tap";
}

}  // namespace
