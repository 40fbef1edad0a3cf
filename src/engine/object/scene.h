#pragma once
// Scenes: the set of objects that make up one level, built by a registered builder and loaded by name.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;
class Transform;

class Scene {
 public:
  explicit Scene(std::string name);
  ~Scene();

  const std::string& name() const { return name_; }
  /// True once its builder has run and every object has been created.
  bool isLoaded() const { return loaded_; }

  /// A new, empty, active object, at the scene root or under `parent`.
  GameObject* CreateObject(std::string name, Transform* parent = nullptr);
  const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }

  /// First live, active object with this tag (scene order, depth first), or nullptr.
  GameObject* FindWithTag(std::string_view tag) const;
  std::vector<GameObject*> FindAllWithTag(std::string_view tag) const;
  /// First live, active object with this name, or nullptr.
  GameObject* Find(std::string_view name) const;
  /// Every live object, depth first (inactive ones included).
  std::vector<GameObject*> AllObjects() const;

 private:
  /// The first live object, depth first, for which `stop` is true (nullptr if none); `stop` sees each in turn.
  GameObject* FirstLive(const std::function<bool(GameObject&)>& stop) const;
  friend class Engine;
  friend class Transform;
  std::string name_;
  bool loaded_ = false;
  std::vector<std::unique_ptr<GameObject>> roots_;
};

/// The process-wide registry of scene builders by name ("privacy", "show", "Home", "Loop", ...).
class SceneRegistry {
 public:
  using Builder = std::function<void(Scene&)>;
  static void Register(std::string name, Builder builder);
  static bool Has(std::string_view name);
  static const Builder* Find(std::string_view name);
  static std::vector<std::string> Names();
};

}  // namespace engine
