/*
 * Thin free functions that pass game code's requests to the engine and its active scene;
 * Instantiate also runs a registered builder between BeginBuild and EndBuild.
 */
#include "engine/object/api.h"

#include "engine/object/guard.h"

namespace engine {

GameObject* CreateGameObject(std::string name, Transform* parent) {
  return Engine::Get().scene().CreateObject(std::move(name), parent);
}

GameObject* Instantiate(std::string_view templateName, glm::vec3 position, glm::quat rotation, Transform* parent) {
  const Templates::Builder* builder = Templates::Find(templateName);
  if (!builder) {
    log::Error("No template named '{}' is registered", templateName);
    return nullptr;
  }
  Engine& eng = Engine::Get();
  eng.BeginBuild();
  GameObject* root = eng.scene().CreateObject(std::string(templateName), parent);
  try {
    (*builder)(*root);
  } catch (const std::exception& e) {
    // A builder that throws a std::exception doesn't undo the object: whatever it had built is
    // still placed, and EndBuild still runs to match BeginBuild.
    log::Error("Building template '{}' threw: {}", templateName, e.what());
  }
  root->transform().SetPosition(position);
  root->transform().SetRotation(rotation);
  eng.EndBuild();
  return root;
}

void Destroy(GameObject* object, float delay) {
  // Null or already destroyed objects are ignored, so destroying twice does no harm; a delay of 0
  // or less queues at once.
  if (!object || !object->alive()) return;
  if (delay > 0.0f)
    Engine::Get().DestroyAfter(*object, delay);
  else
    Engine::Get().QueueDestroy(*object);
}

void Destroy(Component* component) {
  if (!component || !component->alive()) return;
  Engine::Get().QueueDestroy(*component);
}

GameObject* FindWithTag(std::string_view tag) { return Engine::Get().scene().FindWithTag(tag); }

std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) {
  return Engine::Get().scene().FindAllWithTag(tag);
}

}  // namespace engine
