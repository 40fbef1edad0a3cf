#pragma once
// Object templates: named builders that create an object tree as a scene editor would have set it up.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class Component;
class GameObject;
class Transform;

/// The process-wide template registry. A builder receives the new root object (already named after the
/// template) and adds components, fields and children; OnCreate runs for the whole tree after it returns.
class Templates {
 public:
  using Builder = std::function<void(GameObject& root)>;
  static void Register(std::string name, Builder builder);
  static bool Has(std::string_view name);
  static const Builder* Find(std::string_view name);
  static std::vector<std::string> Names();
};

/// Component kinds known by identifier at run time (for components chosen by data).
class ComponentKinds {
 public:
  using Factory = std::function<std::unique_ptr<Component>()>;
  static void Register(std::string id, Factory factory);
  static std::unique_ptr<Component> Create(std::string_view id);
  static bool Has(std::string_view id);
  template <class T>
  static void Register(std::string id) {
    Register(std::move(id), [] { return std::unique_ptr<Component>(std::make_unique<T>()); });
  }
};

}  // namespace engine
