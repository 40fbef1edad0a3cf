#pragma once
// NpcFunction (one per scene): performs the service of every character in reach when the player presses
// interact (the "Interact" action, or a button bound to Function).
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/object/component.h"
#include "engine/object/object.h"

class BaseStats;
class IDamageable;
class Npc;
namespace engine {
class GameObject;
}

class NpcFunction : public engine::Component {
 public:
  /// The "box" objects found at the last interaction.
  std::vector<engine::Ref<engine::GameObject>> npc;
  /// Drop offsets for drop index 0, 1, 2, 3.
  std::vector<glm::vec3> fixPos;
  /// Drops of key-1 chests and of key-2 chests, by index (template names).
  std::vector<std::string> dropMoney;
  std::vector<std::string> dropMedItem;
  /// The character being served.
  engine::Ref<Npc> NpcCol;
  engine::Ref<BaseStats> baseStats;

  /// The interact action: serves every character whose PlayerCol is set, in the order found.
  void Function();

  const engine::OperationTable* Operations() const override;

 protected:
  void OnStart() override;
  void Update() override;

 private:
  void Serve(Npc& n);
  void OpenChest(Npc& n, IDamageable& player);
  void Drop(const Npc& n, const std::vector<std::string>& templates, int index);
};
