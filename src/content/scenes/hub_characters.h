#pragma once
// The hub's characters: chests, the potion shop, trainers, the weapon smith, the buyer, the brazier and the
// guide. Who they are, what they offer and where they stand is data ("data/economy/hub_characters.json"); each
// becomes an object template "npc_<name>" with its own art, a speech bubble and the interact prompt.
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json_fwd.hpp>

#include "engine/data/json_fields.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
class NpcFunction;

/// One character's record.
struct HubCharacter {
  std::string name;
  /// Which art it wears: a villager look (npc_<look>), "chest_item", "chest_medicine", "brazier" or "guide".
  std::string look;
  int NpcFunctionNum = 0;
  int NpcAttNum = 0;
  int NpcConsume = 0;
  int attAddValue = 0;
  int MaxAttCanAdd = 0;
  bool isHomeNpc = false;
  std::string dioContent;  ///< the key of the offer's text
  /// The key of the bubble a medicine chest shows (the other kinds write their own).
  std::string bubble;
};

struct HubLayout {
  std::vector<HubCharacter> characters;
  /// Characters that always stand at the same place.
  std::vector<std::pair<std::string, glm::vec2>> placed;
  /// The spawner's spots and the characters it chooses from (those with something left to offer).
  std::vector<glm::vec2> spots;
  std::vector<std::string> spotCharacters;
  /// How the spots vary ("spotRotation": {"showEvery": n, "extraChance": p}): each spot character is due once
  /// in n floors and comes then for sure, otherwise with chance p; without it every spot is filled in order.
  int spotShowEvery = 1;
  float spotExtraChance = 1.0f;

  /// How the engine's assets read the layout file (see engine::ReadsItself).
  static std::shared_ptr<const HubLayout> ReadAsset(std::string_view file, engine::json::UnknownKeys unknownKeys);
};

/// Reads a layout. A record that cannot be used is left out with one error naming `source` and the record;
/// the rest stands. Keys nothing reads are treated as `unknownKeys` says (refused: an empty hub).
HubLayout ParseHubLayout(const nlohmann::json& data, std::string_view source,
                         engine::json::UnknownKeys unknownKeys = engine::json::UnknownKeys::kIgnore);
/// The game's layout, read once by the engine's assets (a missing or broken file: one error, an empty hub). It
/// lives as long as the engine.
const HubLayout& HubCharacters();

/// The template name of a character ("npc_<name>"), registered on first use.
std::string HubCharacterTemplate(const HubCharacter& character);

/// The character named `name`, or nullptr.
const HubCharacter* FindHubCharacter(const HubLayout& layout, std::string_view name);
/// Builds a character on `root`: its art, its feet, its Npc with the record's service, its bubble.
void BuildHubCharacter(engine::GameObject& root, const HubCharacter& character);
/// The interaction service of a scene ("NpcFunction", under `parent` if given) with the chests' drops.
NpcFunction* BuildNpcService(engine::Transform* parent = nullptr);

/// Furnishes the active scene (under `parent` if given) with the hub's characters: the interaction service,
/// the characters placed by the layout and the spawner with its spots. Returns the root of what it built.
engine::GameObject* FurnishHubCharacters(const HubLayout& layout, engine::Transform* parent = nullptr);
