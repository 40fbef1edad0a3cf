#pragma once
// The renderers, cameras and lights that are enabled right now; components add themselves in OnEnable and
// leave in OnDisable (and in their destructor, in case teardown skipped OnDisable).
#include <algorithm>
#include <cstdint>
#include <vector>

namespace engine {

class SpriteRenderer;
class Camera;
class Light2D;
class TileLayerRenderer;

template <class T>
class Registered {
 public:
  struct Entry {
    T* item;
    std::uint64_t order;  // enable order: ties in drawing fall back to it
  };
  static void Add(T* item) {
    auto& v = entries();
    if (std::none_of(v.begin(), v.end(), [&](const Entry& e) { return e.item == item; })) v.push_back({item, next()++});
  }
  static void Remove(T* item) {
    std::erase_if(entries(), [&](const Entry& e) { return e.item == item; });
  }
  static const std::vector<Entry>& All() { return entries(); }

 private:
  static std::vector<Entry>& entries() {
    static std::vector<Entry> v;
    return v;
  }
  static std::uint64_t& next() {
    static std::uint64_t n = 0;
    return n;
  }
};

using SpriteRenderers = Registered<SpriteRenderer>;
using Cameras = Registered<Camera>;
using Lights = Registered<Light2D>;
using TileRenderers = Registered<TileLayerRenderer>;

}  // namespace engine
