#include "engine/render/light_stamps.h"

#include <algorithm>
#include <cmath>

#include "engine/render/light2d.h"

namespace engine {
namespace {

// A stamp is its lights' size on screen (a few hundred pixels square): a handful covers every light in view.
constexpr std::size_t kMaxStamps = 16;
// Intensities are told apart in steps this fine (a flickering torch reuses its stamps).
constexpr float kIntensitySteps = 64.0f;
// One "mul" copy at most doubles a pixel; a stamp is drawn in as many copies as its brightest pixel needs. Below
// this an ambient channel would need more than two, and the darkened tints would lose too many shades.
constexpr std::uint8_t kDarkestFolded = 64;
constexpr int kMostPasses = 2;
// Rows per band when a stamp is drawn: the empty corners of round lights are skipped.
constexpr int kBandRows = 24;

}  // namespace

float LightFalloff(float distance, float inner) {
  if (distance <= inner) return 1.0f;
  if (distance >= 1.0f) return 0.0f;
  const float t = (distance - inner) / (1.0f - inner);
  return (1.0f - t) * (1.0f - t);
}

Shading ShadingFor(Rgba ambient, const std::vector<const Light2D*>& lights) {
  // The global lights add to the ambient as the light map adds them: colour times intensity, clamped.
  int r = ambient.r, g = ambient.g, b = ambient.b;
  for (const Light2D* l : lights) {
    if (l->kind() != Light2D::Kind::Global) continue;
    const int a = static_cast<int>(std::clamp(l->intensity(), 0.0f, 1.0f) * 255);
    const Rgba c = l->color();
    r = std::min(255, r + c.r * a / 255);
    g = std::min(255, g + c.g * a / 255);
    b = std::min(255, b + c.b * a / 255);
  }
  Shading s;
  if (ambient == Rgba{255, 255, 255}) return s;
  if (std::min({r, g, b}) < kDarkestFolded) {
    s.mode = Shading::Mode::LightMap;
    return s;
  }
  s.mode = Shading::Mode::Folded;
  s.shade = Rgba(static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(b));
  return s;
}

glm::vec4 Shaded(glm::vec4 c, Rgba shade) {
  return {c.r * shade.r / 255.0f, c.g * shade.g / 255.0f, c.b * shade.b / 255.0f, c.a};
}

LightStamps::Disc LightStamps::MakeDisc(int x, int y, int diameter, Rgba color, float intensity, float inner) {
  Disc d;
  d.x = x;
  d.y = y;
  d.diameter = diameter;
  d.color = color;
  d.level = static_cast<int>(std::lround(std::clamp(intensity, 0.0f, 1.0f) * kIntensitySteps));
  d.inner = std::clamp(static_cast<int>(std::lround(inner * 20.0f)), 0, 19);
  return d;
}

const LightStamps::Stamp& LightStamps::Get(Rgba shade, int width, int height, const std::vector<Disc>& discs) {
  for (auto it = stamps_.begin(); it != stamps_.end(); ++it)
    if (it->shade == shade && it->width == width && it->height == height && it->discs == discs) {
      stamps_.splice(stamps_.end(), stamps_, it);
      return stamps_.back().stamp;
    }

  // The light over each pixel, added up as the light map adds (and clamps) it.
  std::vector<glm::vec3> light(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), glm::vec3(0.0f));
  for (const Disc& d : discs) {
    const float radius = 0.5f * static_cast<float>(d.diameter);
    const glm::vec3 colour = glm::vec3(d.color.r, d.color.g, d.color.b) / 255.0f * (d.level / kIntensitySteps);
    const float core = static_cast<float>(d.inner) / 20.0f;
    const int x0 = std::max(0, d.x - d.diameter / 2 - 1), x1 = std::min(width, d.x + d.diameter / 2 + 1);
    const int y0 = std::max(0, d.y - d.diameter / 2 - 1), y1 = std::min(height, d.y + d.diameter / 2 + 1);
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        const float fall = LightFalloff(std::hypot(x + 0.5f - d.x, y + 0.5f - d.y) / radius, core);
        if (fall > 0.0f) light[static_cast<std::size_t>(y) * width + x] += colour * fall;
      }
  }
  const glm::vec3 base = glm::vec3(shade.r, shade.g, shade.b) / 255.0f;
  // Each copy multiplies by 1 + its value / 255; a copy's value is what is left of the factor after the copies
  // before it, rounded as they were.
  std::vector<glm::vec3> left(light.size(), glm::vec3(1.0f));
  for (std::size_t i = 0; i < light.size(); ++i)
    if (light[i] != glm::vec3(0.0f)) left[i] = glm::min(glm::vec3(1.0f), base + light[i]) / base;
  Stamp stamp;
  // A further copy is made only when some pixel still has a factor left that rounds to a step.
  bool more = true;
  for (int pass = 0; pass < kMostPasses && more; ++pass) {
    Bitmap image(width, height);
    Rgba* px = image.data();
    Pass out;
    bool any = false;
    more = false;
    for (int y = 0; y < height; ++y) {
      if (y % kBandRows == 0) out.bands.push_back({y, std::min(height, y + kBandRows), width, 0});
      Band& band = out.bands.back();
      for (int x = 0; x < width; ++x, ++px) {
        glm::vec3& factor = left[static_cast<std::size_t>(y) * width + x];
        const glm::vec3 v = glm::clamp(glm::round((factor - 1.0f) * 255.0f), 0.0f, 255.0f);
        if (v == glm::vec3(0.0f)) continue;
        factor /= 1.0f + v / 255.0f;
        more = more || glm::clamp(glm::round((factor - 1.0f) * 255.0f), 0.0f, 255.0f) != glm::vec3(0.0f);
        *px = Rgba(static_cast<std::uint8_t>(v.r), static_cast<std::uint8_t>(v.g), static_cast<std::uint8_t>(v.b), 0);
        band.left = std::min(band.left, x);
        band.right = std::max(band.right, x + 1);
        any = true;
      }
    }
    if (!any) break;
    std::erase_if(out.bands, [](const Band& b) { return b.right <= b.left; });
    out.texture = Texture::Create(std::move(image));
    stamp.passes.push_back(std::move(out));
  }
  stamps_.push_back({shade, width, height, discs, std::move(stamp)});
  while (stamps_.size() > kMaxStamps) stamps_.pop_front();
  return stamps_.back().stamp;
}

}  // namespace engine
