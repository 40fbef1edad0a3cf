#pragma once
// The hub's spots vary from visit to visit; a test about one character's service makes sure it stands there.
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "content/scenes/hub_characters.h"
#include "engine/object/api.h"

namespace hub_testing {

/// The active character "npc_<name>", or, when this visit's rotation left it out, a fresh one at the first spot
/// with no character within two units (so one press serves it alone).
inline engine::GameObject* EnsureHubCharacter(std::string_view name) {
  const std::string object = "npc_" + std::string(name);
  for (engine::GameObject* go : engine::Engine::Get().scene().AllObjects())
    if (go->name() == object && go->activeInHierarchy()) return go;
  const HubLayout& layout = HubCharacters();
  const HubCharacter* character = FindHubCharacter(layout, name);
  if (!character) return nullptr;
  for (const glm::vec2 spot : layout.spots) {
    bool taken = false;
    for (engine::GameObject* box : engine::FindGameObjectsWithTag("box"))
      taken = taken || glm::length(glm::vec2(box->transform().position()) - spot) < 2.0f;
    if (!taken) return engine::Instantiate(HubCharacterTemplate(*character), glm::vec3(spot, 0.0f));
  }
  return nullptr;
}

}  // namespace hub_testing
