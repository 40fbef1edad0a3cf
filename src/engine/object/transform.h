#pragma once
// Transform: position, rotation and scale in a parent/child hierarchy. Children are owned through it.
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class GameObject;

/// Placement of a game object. Rotation is a quaternion; Euler angles are degrees applied z, then x, then y
/// (so a half turn about y mirrors the children's x). World values are computed through the parents.
class Transform {
 public:
  explicit Transform(GameObject& owner);
  ~Transform();
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return *owner_; }

  // Hierarchy.
  Transform* parent() const { return parent_; }
  /// Moves this object under `parent` (nullptr: scene root). Keeps the world placement unless told otherwise.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  std::size_t childCount() const { return children_.size(); }
  Transform* GetChild(std::size_t index) const;
  /// A direct child by name; "a/b" walks down several levels. nullptr when there is none.
  Transform* Find(std::string_view path) const;
  bool IsChildOf(const Transform& ancestor) const;
  Transform& root();

  // Local placement.
  glm::vec3 localPosition() const { return localPosition_; }
  void SetLocalPosition(glm::vec3 p) {
    if (p != localPosition_) Changed();
    localPosition_ = p;
  }
  glm::quat localRotation() const { return localRotation_; }
  void SetLocalRotation(glm::quat q) {
    q = glm::normalize(q);
    if (q != localRotation_) Changed();
    localRotation_ = q;
  }
  glm::vec3 localEulerAngles() const;
  void SetLocalEulerAngles(glm::vec3 degrees);
  glm::vec3 localScale() const { return localScale_; }
  void SetLocalScale(glm::vec3 s) {
    if (s != localScale_) Changed();
    localScale_ = s;
  }

  // World placement.
  glm::vec3 position() const;
  void SetPosition(glm::vec3 world);
  glm::quat rotation() const;
  void SetRotation(glm::quat world);
  glm::vec3 eulerAngles() const;
  void SetEulerAngles(glm::vec3 degrees);
  /// Applies a rotation of `degrees` (Euler, z-x-y) on top of the current local rotation.
  void Rotate(glm::vec3 degrees);
  glm::vec3 lossyScale() const;
  glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
  glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }

  glm::mat4 localToWorld() const;
  glm::vec3 TransformPoint(glm::vec3 local) const;
  glm::vec3 InverseTransformPoint(glm::vec3 world) const;

  static glm::quat EulerToQuat(glm::vec3 degrees);
  static glm::vec3 QuatToEuler(glm::quat q);

  /// Moves on with every change of any transform's local placement or parent (setting the value it already has
  /// is no change), so caches of world placements (the physics world's bodies) can tell cheaply whether anything
  /// moved.
  static std::uint64_t changeCount() { return changes_; }
  /// The change count right after this transform's own last change (0: never changed). A world placement is
  /// unchanged since count N when this and every parent's stamp is at most N.
  std::uint64_t changeStamp() const { return stamp_; }
  /// Hands over the transforms changed since the last call (entries of transforms destroyed since are null) and
  /// starts a new list. False when more changed than the list keeps: then anything may have moved.
  static bool TakeChanged(std::vector<Transform*>& out);
  /// Moves on with every change of any transform's parent.
  static std::uint64_t parentChangeCount() { return parentChanges_; }

 private:
  friend class GameObject;
  friend class Scene;
  friend class Engine;

  GameObject* owner_;
  Transform* parent_ = nullptr;
  std::vector<std::unique_ptr<GameObject>> children_;
  glm::vec3 localPosition_{0.0f};
  glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 localScale_{1.0f};

  void Changed() {
    stamp_ = ++changes_;
    if (changedAt_ == kUnlisted) List();
  }
  void List();

  std::uint64_t stamp_ = 0;
  static inline std::uint64_t changes_ = 0;
  // The list of changed transforms (the physics world syncs only those), and where this one is on it.
  static constexpr std::uint32_t kUnlisted = ~std::uint32_t{0};
  std::uint32_t changedAt_ = kUnlisted;
  static inline std::vector<Transform*> changed_;
  static inline bool overflowed_ = false;
  static inline std::uint64_t parentChanges_ = 0;
};

}  // namespace engine
