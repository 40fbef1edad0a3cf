#pragma once
// The dungeon dump's furnishing: with --furnish the floor is also furnished and populated as in the game, at a
// chosen floor value (--floor F), and the JSON gains "props", "enemies", "spawnSpots" and "portals".
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

struct DungeonObjects;
struct FurnishingObjects;

struct FurnishOptions {
  bool on = false;
  float floor = 0.0f;
};

/// The furnishing objects of a dump, created before generation.
class DumpFurnishing {
 public:
  /// Adds the player's attribute lists at the floor value, the prop and agent placers and the portal registry.
  DumpFurnishing(DungeonObjects& floor, const FurnishOptions& options);
  ~DumpFurnishing();
  /// Runs the frames that carry both room-ready firings and the finished events after them.
  void Settle();
  /// Appends "props", "enemies", "spawnSpots" and "portals" to the dump's JSON.
  void AddJson(nlohmann::ordered_json& out) const;

 private:
  DungeonObjects& floor_;
  std::unique_ptr<FurnishingObjects> objects_;
};
