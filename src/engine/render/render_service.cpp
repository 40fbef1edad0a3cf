#include "engine/render/render_service.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <exception>
#include <map>
#include <tuple>
#include <utility>

#include <SDL.h>

#include "engine/object/engine.h"
#include "engine/object/game_object.h"
#include "engine/base/log.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/light2d.h"
#include "engine/render/light_stamps.h"
#include "engine/render/offscreen_backend.h"
#include "engine/render/render_registry.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/tile_renderer.h"
#include "engine/render/tint_cache.h"
#include "engine/render/window_backend.h"
#include "engine/render/screen.h"
#include "engine/object/tilemap.h"
#include "engine/object/time.h"
#include "engine/object/transform.h"

namespace engine {
namespace {

constexpr float kGlowStrength = 0.45f;  // how strongly a point light brightens a fully lit scene

}  // namespace

// Where one camera draws: the viewport in target pixels and the world window it shows.
struct RenderService::View {
  glm::vec2 centre{0.0f};
  glm::vec2 size{0.0f};  // viewport size in pixels
  float ppu = 1.0f;      // screen pixels per world unit
  glm::vec2 halfWorld{0.0f};
  glm::vec2 ToPixel(glm::vec2 world) const {
    return {size.x * 0.5f + (world.x - centre.x) * ppu, size.y * 0.5f - (world.y - centre.y) * ppu};
  }
  bool Overlaps(glm::vec2 mn, glm::vec2 mx) const {
    const glm::vec2 lo = centre - halfWorld, hi = centre + halfWorld;
    return mx.x >= lo.x && mn.x <= hi.x && mx.y >= lo.y && mn.y <= hi.y;
  }
};

namespace {
using View = RenderService::View;

bool OnCullingMask(const GameObject& go, std::uint32_t mask) {
  const int layer = go.layer();
  return layer < 0 || layer > 31 || ((mask >> layer) & 1u) != 0;
}

DrawList::Paint Tinted(const Texture& texture, glm::vec4 c) {
  const Rgba b = Rgba::FromFloat(c);
  // Floors and walls are solid: copying them without blending is what keeps the software renderer quick.
  return {b, texture.opaque() && b.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND};
}

SDL_Rect ToSdl(const PixelRect& r) { return {r.x, r.y, r.w, r.h}; }
SDL_FRect ToFloat(const SDL_Rect& r) {
  return {static_cast<float>(r.x), static_cast<float>(r.y), static_cast<float>(r.w), static_cast<float>(r.h)};
}

// Draws `sprite` placed by the matrix `m` (its pivot at the matrix origin). Mirroring in the matrix becomes a
// flipped copy; rotation about z becomes SDL's angle; anything axis-aligned lands on whole pixels so tiles
// and sprites never show seams.
void DrawSprite(DrawList& out, const View& view, const Sprite& sprite, const glm::mat4& m, glm::vec4 tint, bool flipX,
                bool flipY) {
  if (!sprite.texture || sprite.texture->image().empty()) return;
  glm::vec2 ax(m[0]), ay(m[1]);
  if (flipX) ax = -ax;
  if (flipY) ay = -ay;
  const glm::vec2 size = sprite.worldSize();
  glm::vec2 lo = -sprite.pivot * size, hi = lo + size;
  int flip = SDL_FLIP_NONE;
  if (ax.x * ay.y - ax.y * ay.x < 0.0f) {  // mirrored: draw the flipped picture with a proper rotation
    ax = -ax;
    const float l = lo.x;
    lo.x = -hi.x;
    hi.x = -l;
    flip ^= SDL_FLIP_HORIZONTAL;
  }
  const float sx = glm::length(ax), sy = glm::length(ay);
  if (sx <= 0.0f || sy <= 0.0f) return;
  const float angle = std::atan2(ax.y, ax.x);
  const glm::vec2 p = view.ToPixel(glm::vec2(m[3]));
  const DrawList::Paint paint = Tinted(*sprite.texture, tint);
  const SDL_Rect src = ToSdl(sprite.rect);
  const auto sdlFlip = static_cast<SDL_RendererFlip>(flip);
  if (std::abs(angle) < 1e-4f) {
    const int x0 = static_cast<int>(std::lround(p.x + lo.x * sx * view.ppu));
    const int x1 = static_cast<int>(std::lround(p.x + hi.x * sx * view.ppu));
    const int y0 = static_cast<int>(std::lround(p.y - hi.y * sy * view.ppu));
    const int y1 = static_cast<int>(std::lround(p.y - lo.y * sy * view.ppu));
    const SDL_FRect dst = ToFloat({x0, y0, x1 - x0, y1 - y0});
    if (flip == SDL_FLIP_NONE)
      out.Copy(*sprite.texture, &src, &dst, paint);
    else
      out.CopyEx(*sprite.texture, &src, &dst, 0.0, nullptr, sdlFlip, paint);
    return;
  }
  const SDL_FRect dst{p.x + lo.x * sx * view.ppu, p.y - hi.y * sy * view.ppu, (hi.x - lo.x) * sx * view.ppu,
                      (hi.y - lo.y) * sy * view.ppu};
  const SDL_FPoint centre{p.x - dst.x, p.y - dst.y};
  // World angles turn counter-clockwise with +y up; SDL turns clockwise on a y-down screen.
  out.CopyEx(*sprite.texture, &src, &dst, -angle * 180.0 / M_PI, &centre, sdlFlip, paint);
}

// A white disc whose alpha is a point light's strength over it.
Bitmap RadialFalloff(int size, float inner) {
  Bitmap b(size, size);
  const float r = size * 0.5f;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const float a = LightFalloff(glm::length(glm::vec2(x + 0.5f - r, y + 0.5f - r)) / r, inner);
      b.Set(x, y, Rgba(255, 255, 255, static_cast<std::uint8_t>(std::lround(a * 255.0f))));
    }
  return b;
}

}  // namespace

namespace {
struct RenderTarget {
  SDL_Texture* texture = nullptr;
  int w = 0, h = 0;
  std::uint64_t lastUse = 0;  // the frame that last drew with it
};
}  // namespace

// An image camera's picture: what it drew last, and the texture id and version its read-back gave.
struct RenderService::ImageTarget : RenderTarget {
  DrawList drawing, shown;
  std::uint64_t shownId = 0, shownVersion = 0;
};

struct RenderService::Impl {
  using Target = RenderTarget;
  std::map<int, std::shared_ptr<Texture>> falloffs;  // by inner radius in percent steps of 5
  std::map<const Camera*, ImageTarget> cameraTargets;
  // One light map a viewport size: a frame's drawing is done after it is written down, so two views of
  // different sizes cannot share one.
  std::map<std::pair<int, int>, Target> lightmaps;
  struct TileLook {
    std::string sprite;
    int variant;
    SpritePtr look;
  };
  std::map<const Tile*, TileLook> tileSprites;
  TintCache tinted;
  LightStamps stamps;
  // This frame's drawing and the one on screen; the screen target and size it was drawn into.
  DrawList drawing, shown;
  SDL_Texture* shownScreen = nullptr;
  int shownW = 0, shownH = 0;
  std::uint64_t frames = 0;
  std::uint64_t libraryGeneration = 0;
  std::string pendingScreenshot;

  const Texture& Falloff(float inner) {
    const int key = std::clamp(static_cast<int>(std::lround(inner * 20.0f)), 0, 19);
    auto& t = falloffs[key];
    if (!t) t = Texture::Create(RadialFalloff(128, key / 20.0f));
    return *t;
  }

  // SDL's software renderer stretches a light's falloff into a fresh surface for every copy, then blends that;
  // the stretched picture, made by the same stretch, is kept for each size a light has on screen.
  std::map<std::tuple<int, int, int>, std::shared_ptr<Texture>> stretched;
  std::size_t stretchedPixels = 0;
  const Texture* StretchedFalloff(float inner, int w, int h) {
    const int key = std::clamp(static_cast<int>(std::lround(inner * 20.0f)), 0, 19);
    auto& t = stretched[{key, w, h}];
    if (t) return t.get();
    constexpr std::size_t kMostPixels = 8u << 20;
    if (stretchedPixels + static_cast<std::size_t>(w) * h > kMostPixels) {
      stretched.clear();
      stretchedPixels = 0;
      return StretchedFalloff(inner, w, h);
    }
    Bitmap src = Falloff(inner).image();
    Bitmap out(w, h);
    SDL_Surface* from = SDL_CreateRGBSurfaceWithFormatFrom(src.data(), src.width(), src.height(), 32, src.width() * 4,
                                                           SDL_PIXELFORMAT_RGBA32);
    SDL_Surface* to = SDL_CreateRGBSurfaceWithFormatFrom(out.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
    const bool ok = from && to && SDL_SoftStretchLinear(from, nullptr, to, nullptr) == 0;
    SDL_FreeSurface(from);
    SDL_FreeSurface(to);
    if (!ok) {
      stretched.erase({key, w, h});
      return nullptr;
    }
    t = Texture::Create(std::move(out));
    stretchedPixels += static_cast<std::size_t>(w) * h;
    return t.get();
  }

  static bool Ensure(SDL_Renderer* r, Target& t, int w, int h) {
    if (t.texture && t.w == w && t.h == h) return true;
    if (t.texture) SDL_DestroyTexture(t.texture);
    t.texture = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    t.w = w;
    t.h = h;
    if (!t.texture) {
      log::Error("Cannot create a {}x{} render target: {}", w, h, SDL_GetError());
      return false;
    }
    return true;
  }

  void Release() {
    for (auto& [cam, t] : cameraTargets)
      if (t.texture) SDL_DestroyTexture(t.texture);
    cameraTargets.clear();
    for (auto& [size, t] : lightmaps)
      if (t.texture) SDL_DestroyTexture(t.texture);
    lightmaps.clear();
    drawing.Reset();
    shown.Reset();
  }

  SpritePtr TileSprite(const Tile& tile) {
    if (tile.sprite.empty()) return nullptr;
    if (libraryGeneration != SpriteLibrary::generation()) {  // new or replaced art
      tileSprites.clear();
      libraryGeneration = SpriteLibrary::generation();
    }
    auto it = tileSprites.find(&tile);
    // The tile may be a different one at the same address by now (tile sets of a regenerated floor).
    if (it != tileSprites.end() && it->second.variant == tile.variant && it->second.sprite == tile.sprite)
      return it->second.look;
    SpritePtr s = SpriteLibrary::FindVariant(tile.sprite, tile.variant);
    if (s) tileSprites[&tile] = {tile.sprite, tile.variant, s};  // misses are looked up again next frame
    return s;
  }
};

RenderService::RenderService() : impl_(std::make_unique<Impl>()) {}

RenderService::~RenderService() {
  if (backend_) {
    impl_->Release();
    ReleaseSdlTextures(backend_->renderer());
  }
}

void RenderService::Install(std::unique_ptr<RenderBackend> backend) {
  if (backend_) {
    impl_->Release();
    ReleaseSdlTextures(backend_->renderer());
  }
  backend_ = std::move(backend);
  if (backend_) Screen::SetSize(backend_->width(), backend_->height());
}

const DrawList& RenderService::lastDrawing() const { return impl_->shown; }

void RenderService::RequestScreenshot(std::string path) {
  impl_->pendingScreenshot = std::move(path);
  screenshotSaved_ = false;
}

void RenderService::PollInput() {
  if (backend_) backend_->PollEvents();
}

void RenderService::SceneUnloaded() {
  ambient_ = {255, 255, 255};
  impl_->tileSprites.clear();  // tile sets of the old scene may be gone
  impl_->tinted.Clear();
  impl_->stamps.Clear();
  impl_->stretched.clear();
  impl_->stretchedPixels = 0;
}

void RenderService::Render() {
  stats_ = {};
  const float dt = Time::deltaTime();
  std::vector<Camera*> cams;
  for (const auto& e : Cameras::All())
    if (e.item->isActiveAndEnabled()) cams.push_back(e.item);
  for (Camera* c : cams) c->UpdateFollow(dt);
  if (!backend_) return;
  if (!backend_->Showing()) {
    backend_->Present();  // nothing is drawn or shown, but the window still paces the frame loop
    return;
  }

  SDL_Renderer* r = backend_->renderer();
  const int screenW = backend_->width(), screenH = backend_->height();
  SDL_Texture* const screen = backend_->screenTarget();

  // Image cameras first, so a minimap shown by the UI this frame is this frame's.
  std::stable_sort(cams.begin(), cams.end(), [](const Camera* a, const Camera* b) {
    const bool at = a->targetTexture() != nullptr, bt = b->targetTexture() != nullptr;
    if (at != bt) return at;
    return a->depth() < b->depth();
  });
  std::erase_if(impl_->cameraTargets, [&](auto& kv) {
    const bool gone = std::find(cams.begin(), cams.end(), kv.first) == cams.end() || !kv.first->targetTexture();
    if (gone && kv.second.texture) SDL_DestroyTexture(kv.second.texture);
    return gone;
  });

  ++impl_->frames;
  DrawList& frame = impl_->drawing;
  frame.Reset();
  frame.SetTarget(nullptr);
  frame.SetViewport(nullptr);
  frame.Clear({0, 0, 0, 255});
  for (Camera* cam : cams) {
    if (auto tex = cam->targetTexture()) {
      auto& t = impl_->cameraTargets[cam];
      if (!Impl::Ensure(r, t, tex->width(), tex->height())) continue;
      DrawImageCamera(*cam, t);
    } else {
      frame.SetTarget(nullptr);
      DrawCamera(frame, *cam, nullptr, screenW, screenH);
    }
    ++stats_.cameras;
  }

  frame.SetTarget(nullptr);
  frame.SetViewport(nullptr);
  for (ScreenLayer* layer : ScreenLayers::Sorted()) {
    try {
      layer->DrawScreen(frame, screenW, screenH);
    } catch (const std::exception& e) {
      log::Error("Drawing a screen layer threw: {}", e.what());
    }
    frame.SetTarget(nullptr);
    frame.SetViewport(nullptr);
    frame.SetClip(nullptr);
  }

  // Over a screen that still holds the last frame, only what changed since is drawn again: nothing at all
  // while the picture stands still.
  const bool onShown = reuseFrames_ && backend_->keepsFrame() && screen == impl_->shownScreen &&
                       screenW == impl_->shownW && screenH == impl_->shownH;
  bool same = false;
  if (onShown && frame.ReplayChanges(r, screen, impl_->shown, screenW, screenH, &same)) {
    stats_.redraw = same ? FrameStats::Redraw::None : FrameStats::Redraw::Changes;
  } else {
    frame.Replay(r, screen);
  }
  std::erase_if(impl_->lightmaps, [&](auto& kv) {  // views resized away
    const bool old = kv.second.lastUse != impl_->frames;
    if (old && kv.second.texture) SDL_DestroyTexture(kv.second.texture);
    return old;
  });
  std::swap(impl_->drawing, impl_->shown);
  impl_->shownScreen = screen;
  impl_->shownW = screenW;
  impl_->shownH = screenH;

  if (!impl_->pendingScreenshot.empty()) {
    const std::string path = std::exchange(impl_->pendingScreenshot, {});
    const auto shot = backend_->Capture();
    screenshotSaved_ = shot && shot->SavePng(path);
  }
  backend_->Present();
}

void RenderService::DrawImageCamera(Camera& cam, ImageTarget& t) {
  SDL_Renderer* r = backend_->renderer();
  const std::shared_ptr<Texture> tex = cam.targetTexture();
  DrawList& list = t.drawing;
  list.Reset();
  list.SetTarget(t.texture);
  DrawCamera(list, cam, t.texture, t.w, t.h);
  // The camera's picture still holds what the same drawing gave last time: nothing to draw or read back.
  const bool same = reuseFrames_ && tex->id() == t.shownId && tex->version() == t.shownVersion && list == t.shown &&
                    list.coversTarget(t.w, t.h);
  if (!same) {
    list.Replay(r, backend_->screenTarget());
    SDL_SetRenderTarget(r, t.texture);
    Bitmap pixels(t.w, t.h);
    const bool read = SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), t.w * 4) == 0;
    if (read) {
      Rgba* px = pixels.data();
      for (std::size_t i = 0, n = static_cast<std::size_t>(t.w) * static_cast<std::size_t>(t.h); i < n; ++i)
        px[i].a = 255;
      tex->Update(std::move(pixels));
    }
    SDL_SetRenderTarget(r, backend_->screenTarget());
    if (!read) {  // tried again next frame
      t.shown.Reset();
      return;
    }
  }
  std::swap(t.drawing, t.shown);
  t.shownId = tex->id();
  t.shownVersion = tex->version();
}

void RenderService::DrawCamera(DrawList& out, Camera& cam, SDL_Texture* target, int tw, int th) {
  const Camera::Viewport& v = cam.viewport();
  const SDL_Rect vp{static_cast<int>(std::lround(v.x * tw)), static_cast<int>(std::lround(v.y * th)),
                    static_cast<int>(std::lround(v.w * tw)), static_cast<int>(std::lround(v.h * th))};
  if (vp.w <= 0 || vp.h <= 0) return;
  out.SetViewport(&vp);
  std::vector<const Light2D*> lights;
  if (cam.drawsLights())
    for (const auto& e : Lights::All())
      if (e.item->isActiveAndEnabled() && e.item->intensity() > 0.0f) lights.push_back(e.item);
  const Shading shading = cam.drawsLights() ? ShadingFor(ambient_, lights) : Shading{};
  if (cam.clearsBackground()) {
    const Rgba bg = Rgba::FromFloat(Shaded(cam.background().ToFloat(), shading.shade));
    out.Fill(nullptr, bg.WithAlpha(255), SDL_BLENDMODE_NONE);
  }

  View view;
  view.centre = glm::vec2(cam.transform().position());
  view.size = {static_cast<float>(vp.w), static_cast<float>(vp.h)};
  view.ppu = cam.PixelsPerUnitFor(static_cast<float>(vp.h));
  view.halfWorld = view.size * 0.5f / view.ppu;

  // What to draw, in order: sorting order, tile layers before sprites, then by feet (the lower edge of the
  // picture): what stands higher up the screen is further away and draws first; then enable order. Tile layers
  // that sort with sprites (walls) come as one item per row, so characters pass behind and in front of them.
  struct Item {
    int order;
    int kind;  // 0 tile layer, 1 sprite or a row of tiles
    float y;
    std::uint64_t seq;
    const void* what;
    int row = 0;  // for a row of tiles (what = its layer's renderer)
    bool tileRow = false;
  };
  std::vector<Item> items;
  const std::uint32_t mask = cam.cullingMask();
  for (const auto& e : TileRenderers::All()) {
    TileLayerRenderer* t = e.item;
    if (!t->isActiveAndEnabled() || !OnCullingMask(t->gameObject(), mask) || !t->layer()) continue;
    if (!t->sortsWithSprites()) {
      items.push_back({t->sortingOrder(), 0, 0.0f, e.order, t});
      continue;
    }
    const float originY = t->transform().position().y;
    const int lo = static_cast<int>(std::floor(view.centre.y - view.halfWorld.y - originY)) - 1;
    const int hi = static_cast<int>(std::floor(view.centre.y + view.halfWorld.y - originY)) + 1;
    for (int row = lo; row <= hi; ++row)
      items.push_back({t->sortingOrder(), 1, originY + static_cast<float>(row), e.order, t, row, true});
  }
  for (const auto& e : SpriteRenderers::All()) {
    SpriteRenderer* s = e.item;
    if (!s->isActiveAndEnabled() || !s->sprite() || !s->sprite()->texture) continue;
    if (!OnCullingMask(s->gameObject(), mask)) continue;
    const Bounds b = s->bounds();
    if (!view.Overlaps(b.min(), b.max())) continue;
    items.push_back({s->sortingOrder(), 1, b.min().y, e.order, s});
  }
  std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
    if (a.order != b.order) return a.order < b.order;
    if (a.kind != b.kind) return a.kind < b.kind;
    if (a.y != b.y) return a.y > b.y;
    if (a.tileRow != b.tileRow) return a.tileRow;  // what hangs on a wall, level with its foot, shows on it
    return a.seq < b.seq;
  });

  for (const Item& it : items) {
    if (it.kind == 0)
      DrawTiles(out, *static_cast<const TileLayerRenderer*>(it.what), view, shading.shade);
    else if (it.tileRow)
      DrawTiles(out, *static_cast<const TileLayerRenderer*>(it.what), view, shading.shade, it.row);
    else {
      const auto& s = *static_cast<const SpriteRenderer*>(it.what);
      const Rgba tint = Rgba::FromFloat(Shaded(s.color(), shading.shade));
      // Solid colours are baked in (a handful per picture); fading ones stay a modulation.
      if (tint.a == 255)
        DrawSprite(out, view, impl_->tinted.Tinted(*s.sprite(), tint), s.transform().localToWorld(), glm::vec4(1.0f),
                   s.flipX(), s.flipY());
      else
        DrawSprite(out, view, *s.sprite(), s.transform().localToWorld(), tint.ToFloat(), s.flipX(), s.flipY());
      ++stats_.sprites;
    }
  }

  if (cam.drawsLights()) DrawLights(out, view, target, vp, shading, lights);
  out.SetViewport(nullptr);
}

void RenderService::DrawTiles(DrawList& out, const TileLayerRenderer& tr, const View& view, Rgba shade,
                              std::optional<int> onlyRow) {
  const TileLayer* layer = tr.layer();
  const glm::vec2 origin = glm::vec2(tr.transform().position());
  const glm::vec2 lo = view.centre - view.halfWorld - origin, hi = view.centre + view.halfWorld - origin;
  // Tile sprites may overhang their cell (wall tops); keep a cell of margin.
  const glm::ivec2 cmin(static_cast<int>(std::floor(lo.x)) - 1, static_cast<int>(std::floor(lo.y)) - 1);
  const glm::ivec2 cmax(static_cast<int>(std::floor(hi.x)) + 1, static_cast<int>(std::floor(hi.y)) + 1);
  const glm::vec4 layerTint = tr.color();
  auto draw = [&](glm::ivec2 cell, const Tile& tile) {
    const glm::vec4 tint = Shaded(layerTint * (glm::vec4(tile.color) / 255.0f), shade);
    const glm::vec2 centre = origin + glm::vec2(cell) + 0.5f;
    if (SpritePtr s = impl_->TileSprite(tile)) {
      const glm::mat4 m = glm::translate(glm::mat4(1.0f), glm::vec3(centre, 0.0f));
      // The tint is baked into a copy of the tile's picture: untinted solid copies are the quick ones.
      DrawSprite(out, view, impl_->tinted.Tinted(*s, Rgba::FromFloat(tint)), m, glm::vec4(1.0f), false, false);
    } else {
      const glm::vec2 p0 = view.ToPixel(centre + glm::vec2(-0.5f, 0.5f));
      const glm::vec2 p1 = view.ToPixel(centre + glm::vec2(0.5f, -0.5f));
      const SDL_FRect rect = ToFloat({static_cast<int>(std::lround(p0.x)), static_cast<int>(std::lround(p0.y)),
                                      static_cast<int>(std::lround(p1.x) - std::lround(p0.x)),
                                      static_cast<int>(std::lround(p1.y) - std::lround(p0.y))});
      out.Fill(&rect, Rgba::FromFloat(tint), SDL_BLENDMODE_BLEND);
    }
    ++stats_.tiles;
  };
  if (onlyRow) {  // one row of a layer sorted with the sprites: look its visible cells up
    for (int x = cmin.x; x <= cmax.x; ++x)
      if (const Tile* t = layer->GetTile({x, *onlyRow})) draw({x, *onlyRow}, *t);
    return;
  }
  for (const TileLayer::Cell& c : layer->filledCells()) {
    if (c.cell.x < cmin.x || c.cell.y < cmin.y || c.cell.x > cmax.x || c.cell.y > cmax.y || !c.tile) continue;
    draw(c.cell, *c.tile);
  }
}

namespace {
/// Where a light falls in the view, in pixels; false when it has no radius or lies off the view.
bool LightOnScreen(const View& view, const Light2D& l, glm::vec2& centre, float& radiusPx) {
  const glm::vec2 pos = glm::vec2(l.transform().position());
  const float rad = l.radius();
  if (rad <= 0.0f || !view.Overlaps(pos - rad, pos + rad)) return false;
  centre = view.ToPixel(pos);
  radiusPx = rad * view.ppu;
  return true;
}
}  // namespace

void RenderService::DrawLights(DrawList& out, const View& view, SDL_Texture* target, const SDL_Rect& vp,
                               const Shading& shading, const std::vector<const Light2D*>& lights) {
  if (lights.empty() && shading.mode == Shading::Mode::Glow) return;
  SDL_RendererInfo info{};
  const bool software =
      SDL_GetRendererInfo(backend_->renderer(), &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  switch (shading.mode) {
    case Shading::Mode::Glow: DrawGlow(out, view, software, lights); return;
    case Shading::Mode::Folded: DrawFoldedLights(out, view, shading, lights); return;
    case Shading::Mode::LightMap: DrawLightMap(out, view, software, target, vp, lights); return;
  }
}

void RenderService::DrawPointLight(DrawList& out, const View& view, bool software, const Light2D& l, float alphaScale) {
  glm::vec2 p;
  float pr;
  if (!LightOnScreen(view, l, p, pr)) return;
  const SDL_FRect dst{p.x - pr, p.y - pr, 2 * pr, 2 * pr};
  const Texture* stretched =
      software ? impl_->StretchedFalloff(l.innerRadius(), static_cast<int>(dst.w), static_cast<int>(dst.h)) : nullptr;
  const Rgba c = l.color();
  const auto alpha = static_cast<std::uint8_t>(std::clamp(l.intensity() * alphaScale, 0.0f, 1.0f) * 255);
  // A soft gradient, unlike the pixel art.
  const DrawList::Paint paint{{c.r, c.g, c.b, alpha}, SDL_BLENDMODE_ADD, true};
  out.Copy(stretched ? *stretched : impl_->Falloff(l.innerRadius()), nullptr, &dst, paint);
  ++stats_.lights;
}

void RenderService::DrawGlow(DrawList& out, const View& view, bool software,
                             const std::vector<const Light2D*>& lights) {
  for (const Light2D* l : lights)
    if (l->kind() == Light2D::Kind::Point) DrawPointLight(out, view, software, *l, kGlowStrength);
}

void RenderService::DrawFoldedLights(DrawList& out, const View& view, const Shading& shading,
                                     const std::vector<const Light2D*>& lights) {
  // The view already carries the ambient: the point lights brighten the pixels under them. Lights whose
  // squares overlap share one stamp, so that their light adds up before it is clamped.
  struct Square {
    int x0, y0, x1, y1;
    const Light2D* light;
    int group;
  };
  std::vector<Square> squares;
  for (const Light2D* l : lights) {
    if (l->kind() == Light2D::Kind::Global) {
      ++stats_.lights;  // already in the shade
      continue;
    }
    glm::vec2 p;
    float pr;
    if (!LightOnScreen(view, *l, p, pr)) continue;
    const int d = std::max(2, static_cast<int>(std::lround(2.0f * pr)));
    const int x0 = static_cast<int>(std::lround(p.x)) - d / 2, y0 = static_cast<int>(std::lround(p.y)) - d / 2;
    squares.push_back({x0, y0, x0 + d, y0 + d, l, static_cast<int>(squares.size())});
    ++stats_.lights;
  }
  auto overlap = [](const Square& a, const Square& b) {
    return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
  };
  for (bool merged = true; merged;) {  // a handful of lights: join groups until nothing overlaps
    merged = false;
    for (Square& a : squares)
      for (Square& b : squares)
        if (a.group != b.group && overlap(a, b)) {
          const int from = std::max(a.group, b.group), to = std::min(a.group, b.group);
          for (Square& c : squares)
            if (c.group == from) c.group = to;
          merged = true;
        }
  }
  for (std::size_t g = 0; g < squares.size(); ++g) {
    int x0 = INT_MAX, y0 = INT_MAX, x1 = INT_MIN, y1 = INT_MIN;
    for (const Square& q : squares)
      if (q.group == static_cast<int>(g)) {
        x0 = std::min(x0, q.x0);
        y0 = std::min(y0, q.y0);
        x1 = std::max(x1, q.x1);
        y1 = std::max(y1, q.y1);
      }
    if (x1 <= x0) continue;
    std::vector<LightStamps::Disc> discs;
    for (const Square& q : squares)
      if (q.group == static_cast<int>(g))
        discs.push_back(LightStamps::MakeDisc((q.x0 + q.x1) / 2 - x0, (q.y0 + q.y1) / 2 - y0, q.x1 - q.x0,
                                              q.light->color(), q.light->intensity(), q.light->innerRadius()));
    const LightStamps::Stamp& stamp = impl_->stamps.Get(shading.shade, x1 - x0, y1 - y0, discs);
    for (const LightStamps::Pass& pass : stamp.passes) {
      if (pass.texture->image().empty()) break;
      for (const LightStamps::Band& band : pass.bands) {
        const SDL_Rect src{band.left, band.top, band.right - band.left, band.bottom - band.top};
        const SDL_FRect dst = ToFloat({x0 + band.left, y0 + band.top, src.w, src.h});
        out.Copy(*pass.texture, &src, &dst, {{255, 255, 255, 255}, SDL_BLENDMODE_MUL});
      }
    }
  }
}

void RenderService::DrawLightMap(DrawList& out, const View& view, bool software, SDL_Texture* target,
                                 const SDL_Rect& vp, const std::vector<const Light2D*>& lights) {
  // A dark ambient: build a light map (ambient plus every light) and multiply the view by it.
  Impl::Target& lightmap = impl_->lightmaps[{vp.w, vp.h}];
  if (!Impl::Ensure(backend_->renderer(), lightmap, vp.w, vp.h)) return;
  lightmap.lastUse = impl_->frames;
  out.SetTarget(lightmap.texture);
  out.SetViewport(nullptr);
  out.Clear(ambient_.WithAlpha(255));
  for (const Light2D* l : lights) {
    if (l->kind() == Light2D::Kind::Global) {
      const Rgba c = l->color();
      out.Fill(nullptr, c.WithAlpha(static_cast<std::uint8_t>(std::clamp(l->intensity(), 0.0f, 1.0f) * 255)),
               SDL_BLENDMODE_ADD);
      ++stats_.lights;
    } else {
      DrawPointLight(out, view, software, *l, 1.0f);
    }
  }
  out.SetTarget(target);
  out.SetViewport(&vp);
  out.CopyTarget(lightmap.texture, {{255, 255, 255, 255}, SDL_BLENDMODE_MOD});
}

bool InstallOffscreenRenderer(int width, int height) {
  auto backend = OffscreenBackend::Create(width, height);
  if (!backend) return false;
  Engine::Get().service<RenderService>().Install(std::move(backend));
  return true;
}

bool InstallWindowRenderer(const WindowOptions& options) {
  auto backend = WindowBackend::Create(options);
  if (!backend) return false;
  Engine::Get().service<RenderService>().Install(std::move(backend));
  return true;
}

bool SaveScreenshot(const std::string& path) {
  RenderService* rs = Engine::Get().findService<RenderService>();
  if (!rs || !rs->backend()) {
    log::Error("No screenshot for '{}': nothing is being drawn (no renderer installed)", path);
    return false;
  }
  if (dynamic_cast<WindowBackend*>(rs->backend())) {
    // A window's back buffer is only readable before it is shown: save during the next frame.
    rs->RequestScreenshot(path);
    return true;
  }
  auto shot = rs->backend()->Capture();
  if (!shot) {
    log::Error("No screenshot for '{}': the frame cannot be read", path);
    return false;
  }
  return shot->SavePng(path);
}

std::optional<Bitmap> CaptureFrame() {
  RenderService* rs = Engine::Get().findService<RenderService>();
  if (!rs || !rs->backend()) return std::nullopt;
  return rs->backend()->Capture();
}

}  // namespace engine
