#pragma once
// MenuNavigator: moves a focus through the buttons of the open menu with the d-pad or the stick and presses
// the focused one with the submit button, so a game pad reaches every menu button a finger does. It holds
// still while an ad covers the screen (the submit button also closes the ad).
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/component.h"
#include "engine/object.h"

namespace engine {

class Button;
class GameObject;

class MenuNavigator : public Component {
 public:
  /// The panels that can take the focus, most important first: the first active one is navigated.
  std::vector<Ref<GameObject>> groups;
  /// A vector action: down or right moves to the next button, up or left to the one before.
  std::string navigateAction = "UiNavigate";
  /// A button action that presses the focused button.
  std::string submitAction = "UiSubmit";
  /// The focused button is outlined in this colour.
  glm::vec4 focusColor{1.0f, 0.86f, 0.4f, 1.0f};

  /// The buttons of the first active group (active, interactable), in child order.
  std::vector<Button*> Candidates() const;
  /// The focused button, or nullptr.
  Button* focused() const { return focused_.get(); }
  /// Moves the focus `steps` buttons on (negative: back), wrapping around.
  void Move(int steps);
  /// Presses and releases the focused button as a finger would.
  void Submit();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void Focus(Button* button);
  int navigateCallback_ = 0, submitCallback_ = 0;
  Ref<Button> focused_;
  float oldBorderWidth_ = 0;
  glm::vec4 oldBorderColor_{0.0f};
};

}  // namespace engine
