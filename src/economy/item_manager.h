#pragma once
// ItemManager (on the inventory panel): the potion and key counters, the attribute sheet, the weapon-slot
// buttons that unlocking opens, and the four potion buttons.
#include <functional>
#include <string>
#include <vector>

#include "engine/object/component.h"
#include "engine/object/object.h"

class BaseStats;
namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

class ItemManager : public engine::Component {
 public:
  engine::Ref<engine::Text> _bigHpNumShow;
  engine::Ref<engine::Text> _bigMpNumShow;
  engine::Ref<engine::Text> _littelHpNumShow;
  engine::Ref<engine::Text> _littleMpNumShow;
  engine::Ref<engine::Text> _gKeyNumShow;
  engine::Ref<engine::Text> _yKeyNumShow;
  engine::Ref<engine::Text> _AttributeShow;
  /// One image and one button per weapon slot.
  std::vector<engine::Ref<engine::Image>> weponImage;
  std::vector<engine::Ref<engine::Button>> weponButton;
  /// From the "GameData" object, looked up on creation.
  engine::Ref<BaseStats> baseStats;
  /// The best floor ever reached (first entry of the best-floor record's floorNum). The record belongs to the
  /// saves on the object tagged "data"; the scene that builds the panel connects it. Unset shows 0.
  std::function<float()> deDisAtt;

  void UseMedBH();
  void UseMedBM();
  void UseMedSH();
  void UseMedSM();
  /// The potion buttons' check and payment: fails when BaseAttribute[atttibuteNum] is full or when
  /// ItemAttribute[itemNum] − consume < 0; otherwise spends `consume` of the counter and succeeds.
  bool isAttributeNum(float consume, int atttibuteNum, int itemNum);

  /// The attribute sheet's twelve lines for these attributes and best floor.
  static std::string AttributeSheet(const BaseStats& stats, float bestFloor);

  const engine::OperationTable* Operations() const override;

 protected:
  void OnCreate() override;
  void Update() override;

 private:
  /// Spends one potion of `itemNum` and restores `share` of attribute `attNum`'s maximum; nothing while the
  /// player's health is 0 (fallen).
  void UsePotion(int itemNum, int attNum, float share);
};
