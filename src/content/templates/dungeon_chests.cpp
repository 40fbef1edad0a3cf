// The chests found in the dungeon's rooms: the hub's two kinds of chest, opened with the same keys and giving
// the same drops, but shut for good once opened. Their records are characters of the hub's layout data
// ("dungeon_item_chest", "dungeon_medicine_chest"); the floor's furnishing places them as props.
#include "content/registrations.h"
#include "content/scenes/hub_characters.h"
#include "engine/object/api.h"

namespace {

void BuildDungeonChest(engine::GameObject& root, const char* record) {
  const HubCharacter* chest = FindHubCharacter(HubCharacters(), record);
  if (!chest) {
    engine::log::Error("The dungeon chest '{0}' has no record in the hub's characters; it stays an empty spot", record);
    return;
  }
  BuildHubCharacter(root, *chest);
}

void BuildItemChest(engine::GameObject& root) { BuildDungeonChest(root, "dungeon_item_chest"); }
void BuildMedicineChest(engine::GameObject& root) { BuildDungeonChest(root, "dungeon_medicine_chest"); }

}  // namespace

void content::RegisterDungeonChests() {
  engine::Templates::Register("DungeonChestItem", BuildItemChest);
  engine::Templates::Register("DungeonChestMedicine", BuildMedicineChest);
}
