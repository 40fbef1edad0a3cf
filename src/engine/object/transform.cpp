/*
 * Computes world placement by walking up the parents, moves objects between owners, and records
 * which transforms changed. Only local values are stored; world setters convert into the parent's
 * space first. Changes stamp the transform and put it once on a shared list, which a caller takes
 * to update only what moved. A child's world placement also changes when a parent moves, yet only
 * the parent is listed.
 */
#include "engine/object/transform.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/object/game_object.h"
#include "engine/object/scene.h"

namespace engine {

Transform::Transform(GameObject& owner) : owner_(&owner) {}
Transform::~Transform() {
  // The slot is nulled, not erased, so the positions other transforms keep into the list stay
  // right.
  if (changedAt_ != kUnlisted) changed_[changedAt_] = nullptr;
}

namespace {
// Past this many changed transforms between two syncs the list stops: everything is looked at instead.
constexpr std::size_t kMaxListed = std::size_t{1} << 16;
}  // namespace

void Transform::List() {
  // The 65537th change since the last take unlists everyone and starts the list again with this
  // transform; the overflow flag tells the next taker that the list is incomplete.
  if (changed_.size() >= kMaxListed) {
    for (Transform* t : changed_)
      if (t) t->changedAt_ = kUnlisted;
    changed_.clear();
    overflowed_ = true;
  }
  changedAt_ = static_cast<std::uint32_t>(changed_.size());
  changed_.push_back(this);
}

bool Transform::TakeChanged(std::vector<Transform*>& out) {
  // The swap discards what the caller's vector held but reuses its storage.
  out.swap(changed_);
  changed_.clear();
  // Unlisting lets the next change list a transform again. From here the destructor no longer
  // nulls entries in the caller's vector, so use them before any of those transforms is destroyed.
  for (Transform* t : out)
    if (t) t->changedAt_ = kUnlisted;
  return !std::exchange(overflowed_, false);
}

Transform* Transform::GetChild(std::size_t index) const {
  return index < children_.size() ? &children_[index]->transform() : nullptr;
}

// An empty path gives this transform itself. Among children of the same name the first living one
// is taken and the search never backs up: if only the second "a" has a child "b", "a/b" gives
// nullptr.
Transform* Transform::Find(std::string_view path) const {
  const Transform* at = this;
  while (!path.empty()) {
    const auto slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (const auto& child : at->children_)
      if (child->alive() && child->name() == part) {
        next = &child->transform();
        break;
      }
    if (!next) return nullptr;
    at = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Transform*>(at);
}

bool Transform::IsChildOf(const Transform& ancestor) const {
  // The walk starts at this transform, so it counts as a child of itself; SetParent relies on that
  // to refuse itself as parent.
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &ancestor) return true;
  return false;
}

Transform& Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  if (parent && parent->IsChildOf(*this)) return;  // would make a cycle
  // World values depend on the parent chain, so they are read before the parent changes.
  const glm::vec3 worldPos = position();
  const glm::quat worldRot = rotation();
  const glm::vec3 worldScale = lossyScale();

  // Move ownership from the old list (parent's children or the scene roots) to the new one.
  auto& from = parent_ ? parent_->children_ : owner_->scene().roots_;
  auto it = std::find_if(from.begin(), from.end(), [&](const auto& p) { return p.get() == owner_; });
  // Nothing has been altered yet, so an object missing from its owner's list stays as it was.
  if (it == from.end()) return;
  // Ownership is taken out before the erase, which would otherwise destroy the object.
  std::unique_ptr<GameObject> self = std::move(*it);
  from.erase(it);
  auto& to = parent ? parent->children_ : owner_->scene().roots_;
  to.push_back(std::move(self));
  parent_ = parent;
  ++parentChanges_;
  Changed();

  if (worldPositionStays) {
    SetPosition(worldPos);
    SetRotation(worldRot);
    // Divides out the parent's scale per axis: world scale 2 under a parent scale of 4 gives local
    // 0.5. An axis where the parent's scale is 0 takes the world value undivided. Changed() has
    // already run above, so the scale is written directly.
    const glm::vec3 ps = parent_ ? parent_->lossyScale() : glm::vec3(1.0f);
    localScale_ =
        glm::vec3(ps.x != 0 ? worldScale.x / ps.x : worldScale.x, ps.y != 0 ? worldScale.y / ps.y : worldScale.y,
                  ps.z != 0 ? worldScale.z / ps.z : worldScale.z);
  }
  // The new parent may be inactive, or the old one may have been, so the active state is worked
  // out again.
  owner_->RefreshActive(parent_ ? parent_->gameObject().activeInHierarchy() : true);
}

glm::mat4 Transform::localToWorld() const {
  // Applied right to left: scale, then rotation, then translation, and after that the parents'
  // matrices up to the root.
  glm::mat4 m = glm::translate(glm::mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                glm::scale(glm::mat4(1.0f), localScale_);
  return parent_ ? parent_->localToWorld() * m : m;
}

glm::vec3 Transform::position() const { return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_; }

void Transform::SetPosition(glm::vec3 world) {
  const glm::vec3 local = parent_ ? parent_->InverseTransformPoint(world) : world;
  if (local != localPosition_) Changed();
  localPosition_ = local;
}

glm::quat Transform::rotation() const { return parent_ ? parent_->rotation() * localRotation_ : localRotation_; }

void Transform::SetRotation(glm::quat world) {
  // World rotation is parent times local, so the parent's inverse goes on the left.
  const glm::quat local = glm::normalize(parent_ ? glm::inverse(parent_->rotation()) * world : world);
  if (local != localRotation_) Changed();
  localRotation_ = local;
}

// Multiplies per axis and ignores rotation, so it can differ from the matrix when a rotated child
// sits under an unevenly scaled parent.
glm::vec3 Transform::lossyScale() const { return parent_ ? parent_->lossyScale() * localScale_ : localScale_; }

glm::vec3 Transform::TransformPoint(glm::vec3 local) const {
  return glm::vec3(localToWorld() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(glm::vec3 world) const {
  return glm::vec3(glm::inverse(localToWorld()) * glm::vec4(world, 1.0f));
}

// Euler angles in degrees, applied z first, then x, then y.
glm::quat Transform::EulerToQuat(glm::vec3 d) {
  const glm::vec3 r = glm::radians(d);
  const glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
  const glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
  const glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
  return glm::normalize(qy * qx * qz);
}

glm::vec3 Transform::QuatToEuler(glm::quat q) {
  // Inverse of EulerToQuat: R = Ry * Rx * Rz.
  const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  // m[col][row]
  const float sx = std::clamp(-m[2][1], -1.0f, 1.0f);
  float x = std::asin(sx), y, z;
  if (std::abs(sx) < 0.9999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // With x near 90 or -90 degrees, y and z turn about the same axis and cannot be told apart.
    // All of the turn goes to y: angles (90, 30, 10) read back as about (90, 20, 0), the same
    // rotation.
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0.0f;
  }
  // Brings angles into 0 to 360, so -30 becomes 330; a value just under 360 snaps to 0 to hide
  // rounding.
  auto wrap = [](float deg) {
    deg = std::fmod(deg, 360.0f);
    if (deg < 0) deg += 360.0f;
    if (deg > 359.999f) deg = 0.0f;
    return deg;
  };
  return glm::vec3(wrap(glm::degrees(x)), wrap(glm::degrees(y)), wrap(glm::degrees(z)));
}

glm::vec3 Transform::localEulerAngles() const { return QuatToEuler(localRotation_); }
void Transform::SetLocalEulerAngles(glm::vec3 degrees) {
  const glm::quat local = EulerToQuat(degrees);
  if (local != localRotation_) Changed();
  localRotation_ = local;
}
glm::vec3 Transform::eulerAngles() const { return QuatToEuler(rotation()); }
void Transform::SetEulerAngles(glm::vec3 degrees) { SetRotation(EulerToQuat(degrees)); }
void Transform::Rotate(glm::vec3 degrees) {
  // Multiplying on the right turns about the object's own axes, and normalising keeps repeated
  // turns from drifting off unit length. Even a zero turn counts as a change.
  localRotation_ = glm::normalize(localRotation_ * EulerToQuat(degrees));
  Changed();
}

}  // namespace engine
