// "privacy": the first scene of the game. The privacy text scrolls by finger, mouse wheel, the arrow keys, W/S,
// Page Up/Down, Home/End and the pad's stick or d-pad; agree and refuse appear once it has reached its end.
#include <algorithm>
#include <string>

#include "content/hud/start_screens.h"
#include "content/registrations.h"
#include "engine/object/api.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "engine/ui/widgets.h"
#include "platform/privacy.h"
#include "shell/agree_privacy_att.h"

namespace {

using engine::UiPlace;

namespace privacy_scene {
/// The privacy text's window (canvas units): the text block inside is exactly Privacy::textEnd taller.
constexpr float kViewHeight = 470.0f;
constexpr float kViewWidth = 1000.0f;
constexpr int kFontSize = 26;
constexpr float kMargin = 32.0f;
}  // namespace privacy_scene

/// Scrolls the privacy text with keys and the pad, and hides the reading hint once the end is reached.
class PrivacyReader : public engine::Component {
 public:
  engine::Ref<engine::ScrollView> view;
  engine::Ref<engine::GameObject> hint;
  /// Canvas units per second with a direction held, and per page key.
  float speed = 900.0f;
  float page = privacy_scene::kViewHeight * 0.85f;

 protected:
  void Update() override {
    engine::ScrollView* v = view.get();
    if (!v) return;
    float scroll = v->scroll();
    if (const engine::InputAction* move = engine::Input::Action("Move"))
      scroll -= move->value().y * speed * engine::Time::unscaledDeltaTime();
    if (engine::Input::GetKeyDown(SDLK_PAGEDOWN) || engine::Input::GetKeyDown(SDLK_SPACE)) scroll += page;
    if (engine::Input::GetKeyDown(SDLK_PAGEUP)) scroll -= page;
    if (engine::Input::GetKeyDown(SDLK_HOME)) scroll = 0.0f;
    if (engine::Input::GetKeyDown(SDLK_END)) scroll = v->maxScroll();
    if (scroll != v->scroll()) v->SetScroll(scroll);
    if (engine::GameObject* h = hint.get()) h->SetActive(!v->atEnd());
  }
};

void BuildPrivacy(engine::Scene&) {
  engine::Canvas* canvas = engine::MakeCanvas("PrivacyCanvas");
  engine::Transform& root = canvas->transform();
  start_screens::BuildBackdrop(root);
  start_screens::BuildNoticeBanner();

  engine::Text* title = engine::MakeLabel(root, "Title", engine::UiText::Key("privacy.title"),
                                          UiPlace::At({0.5f, 1.0f}, {0.0f, -28.0f}, {600.0f, 60.0f}), 40);
  title->bold = true;

  // The window onto the text, and the text block inside it: the block is exactly Privacy::textEnd taller than
  // the window, so its y position reaches textEnd when its last line comes into view.
  engine::Image* window = engine::MakePanel(
      root, "PrivacyView",
      UiPlace::At({0.5f, 0.5f}, {0.0f, 25.0f}, {privacy_scene::kViewWidth, privacy_scene::kViewHeight}));
  auto* view = window->gameObject().AddComponent<engine::ScrollView>();
  engine::GameObject* block = engine::MakeElement(window->transform(), "BackImage", UiPlace::Fill());
  auto* blockRect = block->GetComponent<engine::RectTransform>();
  view->SetContent(blockRect);
  auto* privacyRecord = block->AddComponent<AgreePrivacyAtt>();
  engine::GameObject* privacyObject = block;
  auto* privacy = privacyObject->AddComponent<Privacy>();
  blockRect->sizeDelta = {0.0f, privacy_scene::kViewHeight + privacy->textEnd};
  engine::Text* text = engine::MakeLabel(block->transform(), "PrivacyText", engine::UiText::Key("privacy.text"),
                                         UiPlace::Fill(), privacy_scene::kFontSize, engine::TextAlign::UpperLeft);
  text->GetComponent<engine::RectTransform>()->Stretch(privacy_scene::kMargin);
  text->lineSpacing = 1.28f;

  engine::Text* hint = engine::MakeLabel(root, "ReadHint", engine::UiText::Key("privacy.readHint"),
                                         UiPlace::At({0.5f, 0.0f}, {0.0f, 62.0f}, {900.0f, 40.0f}), 24);
  hint->color = {0.96f, 0.80f, 0.45f, 0.9f};

  engine::Button* agree = engine::MakeButton(root, "Agree", engine::UiText::Key("privacy.agree"),
                                             UiPlace::At({0.5f, 0.0f}, {140.0f, 34.0f}, {240.0f, 66.0f}));
  agree->onClick.AddBinding(privacyObject, "AgreePrivacy");
  start_screens::BindKeys(*agree, SDLK_RETURN, "Interact");
  engine::Button* refuse = engine::MakeButton(root, "Refuse", engine::UiText::Key("privacy.refuse"),
                                              UiPlace::At({0.5f, 0.0f}, {-140.0f, 34.0f}, {240.0f, 66.0f}));
  refuse->onClick.AddBinding(privacyObject, "RefusePrivacy");
  start_screens::BindKeys(*refuse, SDLK_ESCAPE, "BackJump");
  agree->gameObject().SetActive(false);
  refuse->gameObject().SetActive(false);

  engine::Image* blackBack = engine::MakeImage(root, "BlackBack", UiPlace::Fill(), {0.0f, 0.0f, 0.0f, 1.0f});

  privacy->backImage = blockRect;
  privacy->agree = &agree->gameObject();
  privacy->refuse = &refuse->gameObject();
  privacy->blackBack = &blackBack->gameObject();
  privacy->PrivacyAtt = privacyRecord;

  auto* reader = canvas->gameObject().AddComponent<PrivacyReader>();
  reader->view = view;
  reader->hint = &hint->gameObject();
}

}  // namespace

void content::RegisterPrivacyScene() { engine::SceneRegistry::Register("privacy", BuildPrivacy); }
