// The training yard's weapon rack: the keys 1 to 5 switch the player between the five weapon sets, and the
// chosen set's name floats up over the player's head.
#include <SDL_keycode.h>

#include "content/registrations.h"
#include "content/scenes/training_scene.h"
#include "effects/text_controller.h"
#include "engine/object/api.h"
#include "engine/input/input.h"
#include "engine/object/transform.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "weapons/weapon_sets.h"

namespace {

constexpr const char* kSetNames[5] = {"weapon.sword", "weapon.spear", "weapon.hammer", "weapon.dagger", "weapon.staff"};

class TrainingWeaponRack : public engine::Component {
 protected:
  void Update() override {
    static constexpr SDL_Keycode keys[5] = {SDLK_1, SDLK_2, SDLK_3, SDLK_4, SDLK_5};
    for (int i = 0; i < 5; ++i)
      if (engine::Input::GetKeyDown(keys[i]) && SwitchWeaponSet(i + 1)) Announce(i);
  }

 private:
  // The set's name on the player's floating-number canvas, rising and gone after a second.
  void Announce(int set) {
    engine::Transform* canvas = transform().Find("NumberCanvas");
    engine::GameObject* text = engine::Instantiate("FloatingText", transform().position() + glm::vec3(0, 1.6f, 0),
                                                   glm::quat(1, 0, 0, 0), canvas);
    if (auto* label = text ? text->GetComponentInChildren<engine::Text>() : nullptr)
      label->SetText(engine::UiText::Key(kSetNames[set]));
  }
};

void BuildFloatingText(engine::GameObject& root) {
  auto* rect = root.AddComponent<engine::RectTransform>();
  rect->sizeDelta = glm::vec2(200.0f, 48.0f);
  auto* label = root.AddComponent<engine::Text>();
  label->fontSize = 30;
  label->bold = true;
  label->color = glm::vec4(1.0f, 0.88f, 0.54f, 1.0f);
  label->alignment = engine::TextAlign::MiddleCenter;
  label->wrap = false;
  label->raycastTarget = false;
  root.AddComponent<TextController>()->speed = 0.8f;
}

}  // namespace

void content::RegisterTrainingWeaponSets() {
  engine::Templates::Register("FloatingText", BuildFloatingText);
  AddTrainingSceneStep([](engine::Scene&, engine::GameObject& player) { player.AddComponent<TrainingWeaponRack>(); });
}
