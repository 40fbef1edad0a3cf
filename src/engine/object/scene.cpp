#include "engine/object/scene.h"

#include <map>

#include "engine/object/engine.h"
#include "engine/object/game_object.h"
#include "engine/base/log.h"

namespace engine {
namespace {
std::map<std::string, SceneRegistry::Builder, std::less<>>& builders() {
  static std::map<std::string, SceneRegistry::Builder, std::less<>> m;
  return m;
}

}  // namespace

Scene::Scene(std::string name) : name_(std::move(name)) {}
Scene::~Scene() = default;

GameObject* Scene::CreateObject(std::string name, Transform* parent) {
  auto owned = std::make_unique<GameObject>(*this, std::move(name));
  GameObject* go = owned.get();
  if (parent) {
    go->transform_.parent_ = parent;
    parent->children_.push_back(std::move(owned));
    go->activeInHierarchy_ = parent->gameObject().activeInHierarchy();
  } else {
    roots_.push_back(std::move(owned));
  }
  Engine& eng = Engine::Get();
  if (eng.building()) eng.NotePendingCreate(*go);
  return go;
}

GameObject* Scene::FirstLive(const std::function<bool(GameObject&)>& stop) const {
  // Depth first, a dead object's subtree passed over; the walk ends at the first object `stop` accepts.
  std::vector<GameObject*> stack;
  for (auto it = roots_.rbegin(); it != roots_.rend(); ++it) stack.push_back(it->get());
  while (!stack.empty()) {
    GameObject* go = stack.back();
    stack.pop_back();
    if (!go->alive()) continue;
    if (stop(*go)) return go;
    Transform& t = go->transform();
    for (std::size_t i = t.childCount(); i-- > 0;) stack.push_back(&t.GetChild(i)->gameObject());
  }
  return nullptr;
}

std::vector<GameObject*> Scene::AllObjects() const {
  std::vector<GameObject*> out;
  FirstLive([&](GameObject& go) {
    out.push_back(&go);
    return false;
  });
  return out;
}

GameObject* Scene::FindWithTag(std::string_view tag) const {
  // Stops at the first match instead of listing the whole scene: a projectile that looks for the player when
  // it is made then costs the objects before the player, not every object of the room.
  return FirstLive([&](GameObject& go) { return go.activeInHierarchy() && go.CompareTag(tag); });
}

std::vector<GameObject*> Scene::FindAllWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  for (GameObject* go : AllObjects())
    if (go->activeInHierarchy() && go->CompareTag(tag)) out.push_back(go);
  return out;
}

GameObject* Scene::Find(std::string_view name) const {
  return FirstLive([&](GameObject& go) { return go.activeInHierarchy() && go.name() == name; });
}

void SceneRegistry::Register(std::string name, Builder builder) { builders()[std::move(name)] = std::move(builder); }
bool SceneRegistry::Has(std::string_view name) { return builders().count(name) > 0; }
const SceneRegistry::Builder* SceneRegistry::Find(std::string_view name) {
  auto it = builders().find(name);
  return it == builders().end() ? nullptr : &it->second;
}
std::vector<std::string> SceneRegistry::Names() {
  std::vector<std::string> out;
  for (const auto& [k, v] : builders()) out.push_back(k);
  return out;
}

}  // namespace engine
