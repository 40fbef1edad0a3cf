#pragma once
// MoneyManager (on the HUD): keeps the gold label current and answers gold checks.
#include "engine/object/component.h"
#include "engine/object/object.h"

class BaseStats;
namespace engine {
class Text;
}

class MoneyManager : public engine::Component {
 public:
  /// The last one started.
  static MoneyManager* instance;

  engine::Ref<engine::Text> moneyNumShow;
  engine::Ref<BaseStats> baseStats;

  /// Pays `consume` gold: false and no change when the gold would go below zero.
  bool IsMoney(float consume);
  /// True while ItemAttribute[attNum] is below its maximum.
  bool IsMaxAtt(int attNum);

 protected:
  void OnStart() override;
  void Update() override;
  void OnDestroy() override;
};
