#pragma once
// MenuNavigator: moves a focus through the buttons and sliders of the open menu with the arrow keys, the d-pad
// or the stick, presses the focused button with the submit button and moves a focused slider sideways, so a
// keyboard or a game pad reaches every control a finger does. The focus is drawn as a gold outline. It holds
// still while an ad covers the screen (the submit button also closes the ad).
//
// Any screen can use it: put one on the screen's canvas and list its panels in `groups` (or none: then the
// navigator's own object is the one group).
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/object/component.h"
#include "engine/object/object.h"

namespace engine {

class Button;
class GameObject;
class Slider;

class MenuNavigator : public Component {
 public:
  /// The panels that can take the focus, most important first: the first active one is navigated.
  std::vector<Ref<GameObject>> groups;
  /// A vector action that moves the focus as the controls lie on the screen: to the nearest control that way,
  /// rows and columns before diagonals (a table moves as a grid); with nothing that way, down and right go on
  /// to the next control of the list and up and left to the one before, wrapping around. Left and right move a
  /// focused slider instead.
  std::string navigateAction = "UiNavigate";
  /// A button action that presses the focused button.
  std::string submitAction = "UiSubmit";
  /// The focused control is outlined in this colour.
  glm::vec4 focusColor{1.0f, 0.86f, 0.4f, 1.0f};

  /// The controls of the first active group that has any (active, interactable buttons and sliders), in
  /// child order.
  std::vector<Component*> Candidates() const;
  /// The focused control (a Button or a Slider), or nullptr.
  Component* focused() const { return focused_.get(); }
  /// Moves the focus `steps` controls on (negative: back), wrapping around; with nothing focused, focuses the
  /// first.
  void Move(int steps);
  /// Presses and releases the focused button as a finger would (a first press with nothing focused only
  /// shows the focus).
  void Submit();
  /// The navigate action's handling of one push of the stick or an arrow key.
  void Navigate(glm::vec2 direction);
  /// The control of `controls` nearest to `from` in `direction` (a unit axis, canvas units +y up), or nullptr.
  static Component* Nearest(const std::vector<Component*>& controls, const Component& from, glm::vec2 direction);
  /// Puts the focus on a control (nullptr: none), e.g. the first button of a screen that just opened.
  void Focus(Component* control);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  int navigateCallback_ = 0, submitCallback_ = 0;
  Ref<Component> focused_;
  float oldBorderWidth_ = 0;
  glm::vec4 oldBorderColor_{0.0f};
};

}  // namespace engine
