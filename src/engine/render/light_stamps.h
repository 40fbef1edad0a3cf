#pragma once
// How a camera's view is lit, and the stamps that light it on the quick path.
//
// The look: every colour is multiplied by the light map, min(1, ambient + the lights over it). When the
// ambient (with the global lights added) is no darker than a quarter, the view is drawn already multiplied by
// it (tints carry it), and the point lights multiply the pixels under them by min(1, ambient + lights) / ambient
// with SDL's "mul" blending, which brightens up to twice a copy (two copies where more is needed). Only the
// pixels under lights are touched. Darker ambients build the full light map and multiply the whole view by it.
#include <cstdint>
#include <list>
#include <memory>
#include <vector>

#include "engine/render/bitmap.h"
#include "engine/render/texture.h"

namespace engine {

class Light2D;

struct Shading {
  enum class Mode {
    Glow,      ///< white ambient: the view as painted, point lights add a glow
    Folded,    ///< ambient carried by the tints, point lights brighten with stamps
    LightMap,  ///< a dark ambient: the whole view multiplied by a light map
  };
  Mode mode = Mode::Glow;
  /// Folded: what tints are multiplied by (the ambient with the global lights). White otherwise.
  Rgba shade{255, 255, 255};
};

/// The shading of a view under `ambient` with these (enabled, lit) lights.
Shading ShadingFor(Rgba ambient, const std::vector<const Light2D*>& lights);

/// Multiplies `c` (RGBA 0..1) by the shade's colour.
glm::vec4 Shaded(glm::vec4 c, Rgba shade);

/// A point light's strength (0..1) at `distance` (fraction of its radius) with a full-strength core of
/// `inner` (fraction): 1 inside the core, falling off quadratically to 0 at the rim.
float LightFalloff(float distance, float inner);

class LightStamps {
 public:
  /// One point light as it falls on a stamp: its centre in the stamp's pixels and its size on screen.
  struct Disc {
    int x = 0, y = 0, diameter = 0;
    Rgba color;
    int level = 0;  ///< intensity in steps of 1/64
    int inner = 0;  ///< full-strength core in steps of 1/20 of the radius
    bool operator==(const Disc&) const = default;
  };
  static Disc MakeDisc(int x, int y, int diameter, Rgba color, float intensity, float inner);

  /// Rows [top, bottom) of a stamp whose lit pixels lie in columns [left, right).
  struct Band {
    int top = 0, bottom = 0, left = 0, right = 0;
  };
  /// One "mul" copy of a stamp: a width × height texture and the bands that hold its lit pixels.
  struct Pass {
    std::shared_ptr<Texture> texture;
    std::vector<Band> bands;
  };
  struct Stamp {
    std::vector<Pass> passes;
  };
  /// Textures for "mul" blending, RGB at alpha 0, that multiply each pixel by its factor, min(1, shade + the
  /// discs' light) / shade per channel: one copy multiplies by 1 + RGB / 255, at most twice, so a shade darker
  /// than half takes a second copy where the light is strong. Lights that overlap share one stamp, so they add
  /// up as in the light map. Made once for each set of discs and kept while it is used.
  const Stamp& Get(Rgba shade, int width, int height, const std::vector<Disc>& discs);
  void Clear() { stamps_.clear(); }

 private:
  struct Entry {
    Rgba shade;
    int width = 0, height = 0;
    std::vector<Disc> discs;
    Stamp stamp;
  };
  std::list<Entry> stamps_;  // most recently used last
};

}  // namespace engine
