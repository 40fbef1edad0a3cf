#pragma once
// Physics layers: every game object sits on one of 32 layers (GameObject::layer()). Queries take a layer mask
// (an int with one bit per layer, like a scene editor's layer mask) and the collision matrix says which layers
// touch each other, for solid contacts and trigger contacts alike.
#include <array>
#include <cstdint>

namespace engine {

/// A layer mask with every layer in it.
inline constexpr int kAllLayers = -1;
inline constexpr int kLayerCount = 32;

/// The mask holding only `layer` (0..31); 0 for a layer out of range.
constexpr int LayerBit(int layer) {
  return (layer >= 0 && layer < kLayerCount) ? static_cast<int>(1u << static_cast<unsigned>(layer)) : 0;
}
/// True when `mask` has `layer` in it.
constexpr bool MaskHasLayer(int mask, int layer) {
  return (static_cast<std::uint32_t>(mask) & static_cast<std::uint32_t>(LayerBit(layer))) != 0;
}

/// Which layers collide with which. Symmetric; every pair collides until told otherwise.
class PhysicsLayers {
 public:
  PhysicsLayers() { rows_.fill(~0u); }

  /// Lets layers a and b collide (true) or pass through each other (false). Out-of-range layers are ignored.
  void SetCollision(int a, int b, bool collide) {
    if (LayerBit(a) == 0 || LayerBit(b) == 0) return;
    const std::uint32_t beforeA = rows_[a], beforeB = rows_[b];
    SetBit(a, b, collide);
    SetBit(b, a, collide);
    if (rows_[a] != beforeA || rows_[b] != beforeB) ++version_;
  }
  bool Collides(int a, int b) const {
    if (LayerBit(a) == 0 || LayerBit(b) == 0) return false;
    return (rows_[a] >> static_cast<unsigned>(b)) & 1u;
  }
  /// The layers `layer` collides with, as a mask.
  int CollisionMask(int layer) const { return LayerBit(layer) ? static_cast<int>(rows_[layer]) : 0; }
  /// Every pair collides again.
  void Reset() {
    rows_.fill(~0u);
    ++version_;
  }
  /// Moves on with every change, so the world knows to re-filter its contacts.
  std::uint64_t version() const { return version_; }

 private:
  void SetBit(int row, int column, bool on) {
    const std::uint32_t bit = 1u << static_cast<unsigned>(column);
    rows_[row] = on ? (rows_[row] | bit) : (rows_[row] & ~bit);
  }

  std::array<std::uint32_t, kLayerCount> rows_{};
  std::uint64_t version_ = 0;
};

}  // namespace engine
