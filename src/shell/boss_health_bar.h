#pragma once
// BossHealthBar: the boss's name and health across the top of the HUD while it lives; gone once it falls.
#include "engine/object/component.h"
#include "engine/object/game_object.h"
#include "engine/object/object.h"
#include "engine/ui/ui_text.h"

namespace engine {
class Slider;
class Text;
}  // namespace engine
class BaseStats;

class BossHealthBar : public engine::Component {
 public:
  /// What shows and hides: the frame with the name and the bar.
  engine::Ref<engine::GameObject> frame;
  engine::Ref<engine::Slider> slider;
  engine::Ref<engine::Text> nameLabel;
  /// The boss's attribute lists; the bar shows while its health is above zero.
  engine::Ref<BaseStats> bossStats;

  /// Shows `name` over the health of `stats`.
  void Watch(BaseStats& stats, const engine::UiText& name);
  bool showing() const;

 protected:
  void OnCreate() override;
  void Update() override;
};
