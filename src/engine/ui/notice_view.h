#pragma once
// NoticeView: the banner that shows the player the engine's current notice (engine/object/notices.h). A scene that
// wants its notices seen builds one with MakeNoticeBanner; it draws over the fade, so a notice posted as the
// screen goes black is still read.
#include "engine/object/component.h"
#include "engine/object/object.h"
#include "engine/ui/widgets.h"

namespace engine {

class GameObject;
class Text;

class NoticeView : public Component {
 public:
  /// The banner shown while there is a notice, and the label inside it.
  Ref<GameObject> banner;
  Ref<Text> label;

 protected:
  void Update() override;
};

/// Canvas order of the notice banner: above the menus and the fade overlay.
inline constexpr int kNoticeCanvasOrder = 110;

/// A canvas of its own with a banner at `place` (a width and the least height; long texts wrap and grow it).
/// The banner catches no touches, so the buttons under it keep working.
NoticeView* MakeNoticeBanner(const UiPlace& place);

}  // namespace engine
