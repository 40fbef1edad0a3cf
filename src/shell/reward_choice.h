#pragma once
// RewardChoice: a small modal that offers up to three rewards, of which the player takes one. It waits until
// no other panel of the HUD is open, then pauses the game while it asks; a button (a tap, or the menu keys and
// the pad through the HUD's navigator) takes its reward, closes the modal and resumes. An offer is taken once.
#include <functional>
#include <vector>

#include "engine/object/component.h"
#include "engine/object/game_object.h"
#include "engine/object/object.h"
#include "engine/ui/ui_text.h"

namespace engine {
class Text;
}
class UIHpBar;

class RewardChoice : public engine::Component {
 public:
  engine::Ref<engine::GameObject> panel;
  /// The choice buttons' objects and their labels, first to third.
  std::vector<engine::Ref<engine::GameObject>> buttons;
  std::vector<engine::Ref<engine::Text>> labels;
  /// The HUD whose one-panel-at-a-time flag the modal honours.
  engine::Ref<UIHpBar> bar;

  /// Asks with `choices` (at most as many as there are buttons) as soon as no panel is open; `chosen` then gets
  /// the index taken. A new offer replaces one not yet answered.
  void Offer(std::vector<engine::UiText> choices, std::function<void(int)> chosen);
  /// The buttons: take the first, second or third reward.
  void Choose1() { Choose(0); }
  void Choose2() { Choose(1); }
  void Choose3() { Choose(2); }
  void Choose(int index);
  /// An offer is waiting to be shown or answered.
  bool offering() const { return static_cast<bool>(chosen_); }
  bool shown() const;

  const engine::OperationTable* Operations() const override;

 protected:
  void Update() override;

 private:
  void Show();
  std::vector<engine::UiText> choices_;
  std::function<void(int)> chosen_;
};
