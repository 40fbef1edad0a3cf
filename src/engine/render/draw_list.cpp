#include "engine/render/draw_list.h"

#include <SDL.h>

#include "engine/render/texture.h"

namespace engine {
namespace {

bool Same(const SDL_Rect& a, const SDL_Rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }
bool Same(const SDL_FRect& a, const SDL_FRect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }

void Apply(SDL_Texture* tex, const DrawList::Paint& p) {
  SDL_SetTextureColorMod(tex, p.mod.r, p.mod.g, p.mod.b);
  SDL_SetTextureAlphaMod(tex, p.mod.a);
  SDL_SetTextureBlendMode(tex, p.blend);
  if (p.linear) SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
}

}  // namespace

bool DrawList::Command::operator==(const Command& o) const {
  // Fields a kind does not use stay at their defaults, so comparing them all is comparing what is drawn.
  return kind == o.kind && hasRect == o.hasRect && hasSrc == o.hasSrc && hasCentre == o.hasCentre &&
         Same(rect, o.rect) && Same(area, o.area) && colour == o.colour && blend == o.blend && paint == o.paint &&
         angle == o.angle && centre.x == o.centre.x && centre.y == o.centre.y && flip == o.flip &&
         texture == o.texture && textureId == o.textureId && textureVersion == o.textureVersion && target == o.target;
}

DrawList::Command& DrawList::Add(Kind kind) {
  Command& c = commands_.emplace_back();
  c.kind = kind;
  return c;
}

void DrawList::SetTarget(SDL_Texture* target) { Add(Kind::Target).target = target; }

void DrawList::SetViewport(const SDL_Rect* rect) {
  Command& c = Add(Kind::Viewport);
  c.hasRect = rect != nullptr;
  if (rect) c.rect = *rect;
}

void DrawList::SetClip(const SDL_Rect* rect) {
  Command& c = Add(Kind::Clip);
  c.hasRect = rect != nullptr;
  if (rect) c.rect = *rect;
}

void DrawList::Clear(Rgba colour) { Add(Kind::Clear).colour = colour; }

void DrawList::Fill(const SDL_FRect* rect, Rgba colour, SDL_BlendMode blend) {
  Command& c = Add(Kind::Fill);
  c.hasRect = rect != nullptr;
  if (rect) c.area = *rect;
  c.colour = colour;
  c.blend = blend;
}

void DrawList::Picture(Command& c, const Texture& texture, const SDL_Rect* src, const SDL_FRect* dst,
                       const Paint& paint) {
  c.texture = &texture;
  c.textureId = texture.id();
  c.textureVersion = texture.version();
  c.hasSrc = src != nullptr;
  if (src) c.rect = *src;
  c.hasRect = dst != nullptr;
  if (dst) c.area = *dst;
  c.paint = paint;
  if (auto owner = texture.weak_from_this().lock()) held_.push_back(std::move(owner));
}

void DrawList::Copy(const Texture& texture, const SDL_Rect* src, const SDL_FRect* dst, const Paint& paint) {
  Picture(Add(Kind::Copy), texture, src, dst, paint);
}

void DrawList::CopyEx(const Texture& texture, const SDL_Rect* src, const SDL_FRect* dst, double angle,
                      const SDL_FPoint* centre, SDL_RendererFlip flip, const Paint& paint) {
  Command& c = Add(Kind::CopyEx);
  Picture(c, texture, src, dst, paint);
  c.angle = angle;
  c.hasCentre = centre != nullptr;
  if (centre) c.centre = *centre;
  c.flip = flip;
}

void DrawList::CopyTarget(SDL_Texture* target, const Paint& paint) {
  Command& c = Add(Kind::CopyTarget);
  c.target = target;
  c.paint = paint;
}

void DrawList::Replay(SDL_Renderer* r, SDL_Texture* screen) const {
  for (const Command& c : commands_) {
    switch (c.kind) {
      case Kind::Target: SDL_SetRenderTarget(r, c.target ? c.target : screen); break;
      case Kind::Viewport: SDL_RenderSetViewport(r, c.hasRect ? &c.rect : nullptr); break;
      case Kind::Clip: SDL_RenderSetClipRect(r, c.hasRect ? &c.rect : nullptr); break;
      case Kind::Clear:
        SDL_SetRenderDrawColor(r, c.colour.r, c.colour.g, c.colour.b, c.colour.a);
        SDL_RenderClear(r);
        break;
      case Kind::Fill:
        SDL_SetRenderDrawBlendMode(r, c.blend);
        SDL_SetRenderDrawColor(r, c.colour.r, c.colour.g, c.colour.b, c.colour.a);
        SDL_RenderFillRectF(r, c.hasRect ? &c.area : nullptr);
        break;
      case Kind::Copy:
      case Kind::CopyEx: {
        SDL_Texture* tex = SdlTextureFor(r, *c.texture);
        if (!tex) break;
        Apply(tex, c.paint);
        const SDL_Rect* src = c.hasSrc ? &c.rect : nullptr;
        const SDL_FRect* dst = c.hasRect ? &c.area : nullptr;
        if (c.kind == Kind::Copy)
          SDL_RenderCopyF(r, tex, src, dst);
        else
          SDL_RenderCopyExF(r, tex, src, dst, c.angle, c.hasCentre ? &c.centre : nullptr, c.flip);
        break;
      }
      case Kind::CopyTarget:
        Apply(c.target, c.paint);
        SDL_RenderCopy(r, c.target, nullptr, nullptr);
        break;
    }
  }
  SDL_SetRenderTarget(r, screen);
  SDL_RenderSetViewport(r, nullptr);
  SDL_RenderSetClipRect(r, nullptr);
}

bool DrawList::coversTarget(int width, int height) const {
  bool wholeView = true;
  for (const Command& c : commands_) {
    switch (c.kind) {
      case Kind::Target: wholeView = true; break;
      case Kind::Viewport:
        wholeView = !c.hasRect || (c.rect.x == 0 && c.rect.y == 0 && c.rect.w == width && c.rect.h == height);
        break;
      case Kind::Clip:
        if (c.hasRect) return false;
        break;
      case Kind::Clear: return true;
      case Kind::Fill: return wholeView && !c.hasRect && c.blend == SDL_BLENDMODE_NONE;
      default: return false;
    }
  }
  return false;
}

void DrawList::Reset() {
  commands_.clear();
  held_.clear();
}

}  // namespace engine
