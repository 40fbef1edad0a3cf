#pragma once
// What game code uses every day: create, instantiate, destroy and find objects in the active scene.
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/object/component.h"
#include "engine/object/engine.h"
#include "engine/object/game_object.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/object/templates.h"
#include "engine/object/time.h"
#include "engine/object/transform.h"

namespace engine {

/// A new empty object in the active scene (under `parent` if given).
GameObject* CreateGameObject(std::string name, Transform* parent = nullptr);

/// Builds the named template at a world position and rotation, optionally under a parent, then runs OnCreate
/// on the new tree. Unknown names log an error and return nullptr.
GameObject* Instantiate(std::string_view templateName, glm::vec3 position = glm::vec3(0.0f),
                        glm::quat rotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f), Transform* parent = nullptr);

/// Destroys an object and its subtree: handles read empty and callbacks stop at once; OnDisable/OnDestroy run
/// and memory is freed at the end of the frame. With a delay (game time), all of that happens later.
void Destroy(GameObject* object, float delay = 0.0f);
void Destroy(Component* component);

/// First active object with the tag in the active scene, or nullptr.
GameObject* FindWithTag(std::string_view tag);
std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);
/// First live component of type T on any active object of the active scene.
template <class T>
T* FindObjectOfType() {
  for (GameObject* go : Engine::Get().scene().AllObjects())
    if (go->activeInHierarchy())
      if (T* t = go->GetComponent<T>()) return t;
  return nullptr;
}

}  // namespace engine
