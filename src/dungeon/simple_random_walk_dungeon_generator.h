#pragma once
// SimpleRandomWalkDungeonGenerator: one cave grown from overlapping random walks; its room walk is shared by the
// other generators.
#include <memory>

#include "dungeon/abstract_dungeon_generator.h"
#include "dungeon/cell_set.h"
#include "dungeon/simple_random_walk_so.h"

class DungeonData;

class SimpleRandomWalkDungeonGenerator : public AbstractDungeonGenerator {
 public:
  /// Walk parameters of the rooms (class defaults until a data asset is set).
  std::shared_ptr<const SimpleRandomWalkSO> randomWalkParamters = std::make_shared<SimpleRandomWalkSO>();
  /// The scene's dungeon record.
  engine::Ref<DungeonData> dungeonData;

  /// The floor of one walk-shaped room grown from `position`; also records it as a Room of dungeonData, whose
  /// floor is this very set and whose centre is where the last walk ended up.
  std::shared_ptr<CellSet> RunRandomWalk(const SimpleRandomWalkSO& parameters, glm::ivec2 position);

 protected:
  void RunProceduralGeneration() override;
  /// dungeonData, or else the scene's record, or else a new one on this object (a floor always has a record).
  DungeonData& ResolveDungeonData();
};
