/*
 * Mirrors the engine's current notice in a banner by polling it on each update: an empty notice
 * hides the panel, any other is put in the label and the panel shown. MakeNoticeBanner builds the
 * panel hidden and hands it and its label to the view, which does nothing while either is null.
 */
#include "engine/ui/notice_view.h"

#include <algorithm>

#include "engine/object/game_object.h"
#include "engine/object/notices.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace engine {

namespace {
constexpr float kPadding = 14.0f;
}

void NoticeView::Update() {
  GameObject* shown = banner.get();
  Text* text = label.get();
  if (!shown || !text) return;
  const std::string& current = Notices::Get().Current();
  if (current.empty()) {
    if (shown->activeSelf()) shown->SetActive(false);
    return;
  }
  if (text->text() != current) {
    text->SetText(current);
    auto* rect = shown->GetComponent<RectTransform>();
    const float width = rect->sizeDelta.x;
    // The label is inset by the padding on both sides, so at width 400 the text is measured at 372
    // and 28 is added to its height.
    const float height = text->PreferredSize(width - 2.0f * kPadding).y + 2.0f * kPadding;
    rect->sizeDelta.y = std::max(rect->sizeDelta.y, height);
  }
  if (!shown->activeSelf()) shown->SetActive(true);
}

NoticeView* MakeNoticeBanner(const UiPlace& place) {
  Canvas* canvas = MakeCanvas("Notices", kNoticeCanvasOrder);
  UiTheme look = UiTheme::Default();
  look.panel = {0.09f, 0.07f, 0.05f, 0.94f};
  look.panelBorder = {0.96f, 0.80f, 0.45f, 0.75f};
  Image* panel = MakePanel(canvas->transform(), "NoticeBanner", place, look);
  panel->raycastTarget = false;
  Text* text = MakeLabel(panel->transform(), "NoticeText", "", UiPlace::Fill(), 24);
  text->GetComponent<RectTransform>()->Stretch(kPadding);
  text->raycastTarget = false;
  panel->gameObject().SetActive(false);
  // Sits on the canvas's object rather than the panel's, so hiding the panel leaves the view's own
  // object active.
  auto* view = canvas->gameObject().AddComponent<NoticeView>();
  view->banner = &panel->gameObject();
  view->label = text;
  return view;
}

}  // namespace engine
