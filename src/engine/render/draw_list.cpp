/*
 * Writes drawing calls down as commands and later carries them out on an SDL renderer, in full or
 * only where they differ from an earlier list. Replay walks the commands in order. ReplayChanges
 * first compares the two lists command by command, turns the differences into screen rectangles,
 * merges and grows these so that stretched and turned copies are not cut, then replays the list
 * once per rectangle, clipped to it. Target, viewport and clip commands set the state that later
 * drawing commands depend on, so the order of recording matters.
 */
#include "engine/render/draw_list.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/render/stretched_copies.h"
#include "engine/render/texture.h"

namespace engine {
namespace {

bool Same(const SDL_Rect& a, const SDL_Rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }
// Exact on purpose: a shift by a fraction of a pixel already counts as a change.
bool Same(const SDL_FRect& a, const SDL_FRect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }

bool Empty(const SDL_Rect& r) { return r.w <= 0 || r.h <= 0; }
// Rectangles that miss each other give size 0, not a negative one: for x ranges 0..10 and 20..25,
// x0 is 20 and x1 is 10, so the width is max(0, -10).
SDL_Rect Meet(const SDL_Rect& a, const SDL_Rect& b) {
  const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}
// The bounding box of both. Pass no empty rectangle: its corner would still stretch the box.
SDL_Rect Join(const SDL_Rect& a, const SDL_Rect& b) {
  const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  const int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
  return {x0, y0, x1 - x0, y1 - y0};
}
bool Contains(const SDL_Rect& outer, const SDL_Rect& inner) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
         inner.y + inner.h <= outer.y + outer.h;
}
// Widened before multiplying, so large sizes do not overflow int.
long long Area(const SDL_Rect& r) { return static_cast<long long>(r.w) * r.h; }

// Redrawn areas are few: past this many, the two that cost least to join are joined.
constexpr std::size_t kMostAreas = 8;
// A change over more of the screen than this is drawn in full: clipping each command costs more than it saves.
constexpr double kMostChangedShare = 0.5;

// Joins areas that overlap or touch, then the cheapest pairs until at most kMostAreas are left.
void Gather(std::vector<SDL_Rect>& areas) {
  // The scan starts over after each join, because the erase shifts the indices and the larger area
  // may now touch one already passed. Each join removes an area, so this ends.
  for (bool joined = true; joined;) {
    joined = false;
    for (std::size_t i = 0; i < areas.size() && !joined; ++i)
      for (std::size_t j = i + 1; j < areas.size() && !joined; ++j) {
        const SDL_Rect a = areas[i], b = areas[j];
        // With <= a shared edge is enough: x ranges 0..10 and 10..20 are joined.
        if (a.x <= b.x + b.w && b.x <= a.x + a.w && a.y <= b.y + b.h && b.y <= a.y + a.h) {
          areas[i] = Join(a, b);
          areas.erase(areas.begin() + static_cast<std::ptrdiff_t>(j));
          joined = true;
        }
      }
  }
  if (areas.size() <= kMostAreas) return;
  std::size_t bi = 0, bj = 1;
  // No two areas overlap by now, so the extra cost below is never negative and -1 can stand for
  // "none yet".
  long long best = -1;
  for (std::size_t i = 0; i < areas.size(); ++i)
    for (std::size_t j = i + 1; j < areas.size(); ++j) {
      // Pixels redrawn needlessly if the two become one: 10 x 10 areas at x 0 and x 20 join to 30
      // x 10, so 300 - 100 - 100 = 100.
      const long long extra = Area(Join(areas[i], areas[j])) - Area(areas[i]) - Area(areas[j]);
      if (best < 0 || extra < best) best = extra, bi = i, bj = j;
    }
  areas[bi] = Join(areas[bi], areas[bj]);
  areas.erase(areas.begin() + static_cast<std::ptrdiff_t>(bj));
  Gather(areas);  // the joined one may overlap others now
}

// Modulation and blend mode stay on an SDL texture between draws, so they are set before each
// copy; otherwise the last user's values would show.
void Apply(SDL_Texture* tex, const DrawList::Paint& p) {
  SDL_SetTextureColorMod(tex, p.mod.r, p.mod.g, p.mod.b);
  SDL_SetTextureAlphaMod(tex, p.mod.a);
  SDL_SetTextureBlendMode(tex, p.blend);
  if (p.linear) SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
}

// The picture stretched beforehand for a copy that SDL's software renderer would stretch itself: opaque,
// unmodulated, at whole pixels and wholly inside what may be drawn on, so that the stretch is not clipped.
const Texture* Prestretched(SDL_Renderer* r, const Texture& texture, const SDL_Rect* src, const SDL_FRect& dst,
                            const DrawList::Paint& p) {
  if (p.blend != SDL_BLENDMODE_NONE || p.linear || !(p.mod == Rgba{255, 255, 255, 255})) return nullptr;
  const SDL_Rect part = src ? *src : SDL_Rect{0, 0, texture.width(), texture.height()};
  const SDL_Rect to{static_cast<int>(dst.x), static_cast<int>(dst.y), static_cast<int>(dst.w), static_cast<int>(dst.h)};
  // The casts cut fractions off, so any difference means that dst is not on whole pixels: 10.5
  // becomes 10.
  if (to.x != dst.x || to.y != dst.y || to.w != dst.w || to.h != dst.h) return nullptr;
  // A copy at its own size needs no stretching.
  if ((to.w == part.w && to.h == part.h) || Empty(to)) return nullptr;
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(r, &info) != 0 || !(info.flags & SDL_RENDERER_SOFTWARE)) return nullptr;
  float sx = 0, sy = 0;
  SDL_RenderGetScale(r, &sx, &sy);
  // Under another render scale, `to` would not be counted in target pixels.
  if (sx != 1.0f || sy != 1.0f) return nullptr;
  SDL_Rect viewport{};
  SDL_RenderGetViewport(r, &viewport);
  int outW = 0, outH = 0;
  if (SDL_GetRendererOutputSize(r, &outW, &outH) != 0) return nullptr;
  const SDL_Rect onTarget{viewport.x + to.x, viewport.y + to.y, to.w, to.h};
  // Two checks, as the viewport may itself hang over the edge of the target: the copy has to fit
  // in both.
  if (!Contains({0, 0, outW, outH}, onTarget) || !Contains({0, 0, viewport.w, viewport.h}, to)) return nullptr;
  if (SDL_RenderIsClipEnabled(r)) {
    SDL_Rect clip{};
    SDL_RenderGetClipRect(r, &clip);
    // SDL's clip is in viewport pixels, as `to` is, so the two compare directly.
    if (!Contains(clip, to)) return nullptr;
  }
  return SharedStretchedCopies().Get(texture, part, to.w, to.h);
}

}  // namespace

bool DrawList::Command::operator==(const Command& o) const {
  // Fields a kind does not use stay at their defaults, so comparing them all is comparing what is drawn.
  return kind == o.kind && hasRect == o.hasRect && hasSrc == o.hasSrc && hasCentre == o.hasCentre &&
         Same(rect, o.rect) && Same(area, o.area) && colour == o.colour && blend == o.blend && paint == o.paint &&
         angle == o.angle && centre.x == o.centre.x && centre.y == o.centre.y && flip == o.flip &&
         texture == o.texture && textureId == o.textureId && textureVersion == o.textureVersion && target == o.target;
}

// The reference points into commands_ and holds only until the next Add, which may move the
// vector's storage.
DrawList::Command& DrawList::Add(Kind kind) {
  Command& c = commands_.emplace_back();
  c.kind = kind;
  return c;
}

void DrawList::SetTarget(SDL_Texture* target) { Add(Kind::Target).target = target; }

// The rectangle is copied, so the caller's needs to live only through the call. For nullptr `rect`
// stays at its default, which keeps two such commands equal.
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

// Id and version are taken now, at recording. If the pixels are updated later, the next list
// records another version and the comparison sees a change, although the pointer is the same.
void DrawList::Picture(Command& c, const Texture& texture, const SDL_Rect* src, const SDL_FRect* dst,
                       const Paint& paint) {
  c.texture = &texture;
  c.textureId = texture.id();
  c.textureVersion = texture.version();
  c.hasSrc = src != nullptr;
  if (src) c.rect = *src;
  // Kept so that ClipsExactly can tell a stretched copy without touching the texture, which
  // matters for an older list.
  c.pictureW = src ? src->w : texture.width();
  c.pictureH = src ? src->h : texture.height();
  c.hasRect = dst != nullptr;
  if (dst) c.area = *dst;
  c.paint = paint;
  // lock() gives null for a texture that no shared_ptr owns; its owner then has to keep it alive
  // until the replay.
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

// The list does not hold on to the target, so it must outlive the replay. Equality sees only the
// pointer; changed contents are noticed through the commands that drew into it.
void DrawList::CopyTarget(SDL_Texture* target, const Paint& paint) {
  Command& c = Add(Kind::CopyTarget);
  c.target = target;
  c.paint = paint;
}

void DrawList::Draw(SDL_Renderer* r, const Command& c) {
  switch (c.kind) {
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
      // Only an unturned copy with its own destination can use a stretched picture; when there is
      // none, the ordinary copy below is made.
      if (c.kind == Kind::Copy && c.hasRect)
        if (const Texture* ready = Prestretched(r, *c.texture, c.hasSrc ? &c.rect : nullptr, c.area, c.paint)) {
          if (SDL_Texture* tex = SdlTextureFor(r, *ready)) {
            Apply(tex, c.paint);
            // No source rectangle: the stretched picture already holds just the wanted part.
            SDL_RenderCopyF(r, tex, nullptr, &c.area);
            break;
          }
        }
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
    default: break;
  }
}

void DrawList::Replay(SDL_Renderer* r, SDL_Texture* screen) const {
  for (const Command& c : commands_) {
    switch (c.kind) {
      case Kind::Target: SDL_SetRenderTarget(r, c.target ? c.target : screen); break;
      case Kind::Viewport: SDL_RenderSetViewport(r, c.hasRect ? &c.rect : nullptr); break;
      case Kind::Clip: SDL_RenderSetClipRect(r, c.hasRect ? &c.rect : nullptr); break;
      default: Draw(r, c); break;
    }
  }
  // The target comes first, since viewport and clip are then reset for the screen and not for the
  // last target used.
  SDL_SetRenderTarget(r, screen);
  SDL_RenderSetViewport(r, nullptr);
  SDL_RenderSetClipRect(r, nullptr);
}

SDL_Rect DrawList::Reach(const Command& c, const SDL_Rect& viewport) {
  // Half the int range, so that x + w in Meet and Join does not overflow.
  if (c.kind == Kind::Clear) return {0, 0, INT32_MAX / 2, INT32_MAX / 2};  // the whole target
  if (c.kind == Kind::CopyTarget || !c.hasRect) return viewport;
  float x0 = c.area.x, y0 = c.area.y, x1 = c.area.x + c.area.w, y1 = c.area.y + c.area.h;
  if (c.kind == Kind::CopyEx && c.angle != 0.0) {
    // The turned picture's corners about its centre of rotation.
    const float cx = c.area.x + (c.hasCentre ? c.centre.x : c.area.w * 0.5f);
    const float cy = c.area.y + (c.hasCentre ? c.centre.y : c.area.h * 0.5f);
    const double a = c.angle * M_PI / 180.0;
    const auto cs = static_cast<float>(std::cos(a)), sn = static_cast<float>(std::sin(a));
    // Starting from the centre can only widen the box, as when the centre lies outside the
    // picture.
    float lx = cx, ly = cy, hx = cx, hy = cy;
    // For example, a 10 x 20 picture at (0, 0) turned by 90 degrees about its middle (5, 10)
    // covers x -5..15 and y 5..15.
    for (const SDL_FPoint p : {SDL_FPoint{x0, y0}, SDL_FPoint{x1, y0}, SDL_FPoint{x0, y1}, SDL_FPoint{x1, y1}}) {
      const float rx = cx + (p.x - cx) * cs - (p.y - cy) * sn, ry = cy + (p.x - cx) * sn + (p.y - cy) * cs;
      lx = std::min(lx, rx), ly = std::min(ly, ry), hx = std::max(hx, rx), hy = std::max(hy, ry);
    }
    x0 = lx, y0 = ly, x1 = hx, y1 = hy;
  }
  // Two pixels of margin on each side cover every rounding SDL does.
  const int ix0 = static_cast<int>(std::floor(x0)) - 2, iy0 = static_cast<int>(std::floor(y0)) - 2;
  const int ix1 = static_cast<int>(std::ceil(x1)) + 2, iy1 = static_cast<int>(std::ceil(y1)) + 2;
  // The area is in viewport pixels, the result in target pixels: x 10.5..20.5 in a viewport at 100
  // becomes 8..23 with the margin, so x is 108 and the width 15.
  return {viewport.x + ix0, viewport.y + iy0, ix1 - ix0, iy1 - iy0};
}

bool DrawList::ClipsExactly(const Command& c) {
  switch (c.kind) {
    case Kind::Copy:
      // SDL places a copy on whole pixels, its size cut to whole pixels: the same size is a plain copy.
      return !c.hasRect || (static_cast<int>(c.area.w) == c.pictureW && static_cast<int>(c.area.h) == c.pictureH);
    case Kind::CopyEx: return false;
    default: return true;  // fills, clears, and a light map copied onto a view of its own size
  }
}

void DrawList::TakeInWholeCopies(std::vector<SDL_Rect>& areas, int width, int height) const {
  const SDL_Rect screenRect{0, 0, width, height};
  // Growing an area can make it cut a copy checked earlier or meet another area, so rounds repeat
  // until one changes nothing. Areas only grow and stay within the screen, so this ends.
  for (bool grown = true; grown;) {
    Gather(areas);
    grown = false;
    bool onScreen = true;
    SDL_Rect viewport = screenRect;
    for (const Command& c : commands_) {
      if (c.kind == Kind::Target) onScreen = c.target == nullptr;
      if (c.kind == Kind::Viewport) viewport = c.hasRect ? c.rect : screenRect;
      if (c.kind == Kind::Target || c.kind == Kind::Viewport || c.kind == Kind::Clip) continue;
      if (!onScreen || ClipsExactly(c)) continue;
      // Where the copy lands, without margin: neighbouring tiles only touch, so they are not drawn in.
      SDL_Rect lands = Reach(c, viewport);
      // Takes Reach's margin off again: a tile at x 32..48 comes back as 30..50 and is cut to
      // 32..48. Turned copies keep theirs.
      if (c.kind == Kind::Copy) lands = {lands.x + 2, lands.y + 2, std::max(0, lands.w - 4), std::max(0, lands.h - 4)};
      lands = Meet(lands, screenRect);
      for (SDL_Rect& a : areas)
        if (!Empty(Meet(a, lands)) && !Contains(a, lands)) {
          a = Join(a, lands);
          grown = true;
        }
    }
  }
}

// An empty result means that nothing on the screen differs; nullopt means that it cannot be told.
// Commands are compared by position, so one added or removed command already gives nullopt.
std::optional<std::vector<SDL_Rect>> DrawList::ChangedAreas(const DrawList& shown, int width, int height) const {
  if (commands_.size() != shown.commands_.size()) return std::nullopt;
  const SDL_Rect screenRect{0, 0, width, height};
  std::vector<SDL_Rect> areas;
  // Starts off the screen, so a difference before the first Target command gives nullopt.
  bool onScreen = false, viewportKnown = false;
  SDL_Rect viewport = screenRect;
  for (std::size_t i = 0; i < commands_.size(); ++i) {
    const Command& now = commands_[i];
    const Command& was = shown.commands_[i];
    if (now.kind != was.kind) return std::nullopt;
    switch (now.kind) {
      case Kind::Target:
        if (!(now == was)) return std::nullopt;
        onScreen = now.target == nullptr;
        viewportKnown = false;  // SDL resets or restores it with the target
        continue;
      case Kind::Viewport:
        if (!(now == was)) return std::nullopt;
        viewport = now.hasRect ? now.rect : screenRect;
        viewportKnown = true;
        continue;
      case Kind::Clip:
        if (!(now == was)) return std::nullopt;
        continue;
      default: break;
    }
    // A screen drawing needs its viewport to be placed (and clipped to an area when redrawn).
    if (onScreen && !viewportKnown) return std::nullopt;
    if (now == was) continue;
    // What a render target holds may be copied anywhere.
    if (!onScreen) return std::nullopt;
    // Both places are needed: a 16 pixel wide sprite moved from x 10 to 50 must be drawn at 48..68
    // and what lay under it restored at 8..28.
    for (const Command* c : {&now, &was}) {
      const SDL_Rect reach = Meet(Reach(*c, viewport), screenRect);
      // A change wholly off the screen adds no area.
      if (!Empty(reach)) areas.push_back(reach);
    }
  }
  if (!areas.empty()) TakeInWholeCopies(areas, width, height);
  return areas;
}

void DrawList::ReplayArea(SDL_Renderer* r, SDL_Texture* screen, const SDL_Rect& area) const {
  bool onScreen = true;
  // Only a start value: ChangedAreas refuses lists that draw on the screen before setting a
  // viewport there.
  SDL_Rect viewport{0, 0, 0, 0};
  std::optional<SDL_Rect> clip;  // the list's own, in viewport pixels
  bool visible = true;           // whether anything drawn now can land in the area
  // On the screen everything is clipped to the area as well; SDL's clips are in viewport pixels.
  const auto applyClip = [&] {
    // An area at x 100 under a viewport at x 80 starts at 20 in viewport pixels.
    SDL_Rect limit{area.x - viewport.x, area.y - viewport.y, area.w, area.h};
    if (clip) limit = Meet(limit, *clip);
    visible = !Empty(limit);
    SDL_RenderSetClipRect(r, &limit);
  };
  for (const Command& c : commands_) {
    switch (c.kind) {
      case Kind::Target:
        SDL_SetRenderTarget(r, c.target ? c.target : screen);
        onScreen = c.target == nullptr;
        clip.reset();
        continue;
      case Kind::Viewport:
        SDL_RenderSetViewport(r, c.hasRect ? &c.rect : nullptr);
        if (!onScreen) continue;
        if (c.hasRect)
          viewport = c.rect;
        else
          SDL_RenderGetViewport(r, &viewport);
        applyClip();
        continue;
      case Kind::Clip:
        if (!onScreen) {
          SDL_RenderSetClipRect(r, c.hasRect ? &c.rect : nullptr);
          continue;
        }
        // Remembered and not set directly, since applyClip has to narrow it to the area, also
        // after a later viewport change.
        clip = c.hasRect ? std::optional<SDL_Rect>(c.rect) : std::nullopt;
        applyClip();
        continue;
      default: break;
    }
    // Other targets are redrawn in full for each area, because screen copies read from them.
    if (!onScreen) {
      Draw(r, c);
      continue;
    }
    // Reach's margin may let a command just beside the area through; the clip then cuts it off.
    if (!visible || Empty(Meet(Reach(c, viewport), area))) continue;
    if (c.kind == Kind::Clear) {
      // A clear ignores every clip: the same colour written into the area alone.
      const SDL_Rect inView{area.x - viewport.x, area.y - viewport.y, area.w, area.h};
      const SDL_FRect fill{static_cast<float>(inView.x), static_cast<float>(inView.y), static_cast<float>(inView.w),
                           static_cast<float>(inView.h)};
      SDL_RenderSetClipRect(r, &inView);
      // Unblended, so the colour and its alpha replace the pixels as a clear would.
      SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
      SDL_SetRenderDrawColor(r, c.colour.r, c.colour.g, c.colour.b, c.colour.a);
      SDL_RenderFillRectF(r, &fill);
      // Puts the list's own clip back for the commands that follow.
      applyClip();
      continue;
    }
    Draw(r, c);
  }
  SDL_SetRenderTarget(r, screen);
  SDL_RenderSetViewport(r, nullptr);
  SDL_RenderSetClipRect(r, nullptr);
}

bool DrawList::ReplayChanges(SDL_Renderer* r, SDL_Texture* screen, const DrawList& shown, int width, int height,
                             bool* nothingChanged) const {
  if (nothingChanged) *nothingChanged = false;
  // Redrawing a part is only right if neither picture depends on what the screen held before.
  if (!coversTarget(width, height) || !shown.coversTarget(width, height)) return false;
  const auto areas = ChangedAreas(shown, width, height);
  if (!areas) return false;
  long long changed = 0;
  // The areas no longer overlap, so no pixel is counted twice.
  for (const SDL_Rect& a : *areas) changed += Area(a);
  // On 1280 x 720 the limit is 460800 pixels; a change of exactly that much is still drawn in
  // parts.
  if (static_cast<double>(changed) > kMostChangedShare * static_cast<double>(width) * height) return false;
  if (nothingChanged) *nothingChanged = areas->empty();
  for (const SDL_Rect& a : *areas) ReplayArea(r, screen, a);
  return true;
}

// The first drawing command decides; up to there only viewport and clip are followed. A list that
// draws nothing covers nothing.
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
      // A fill with a rectangle of its own is turned down even if it spans the whole view, which
      // at worst costs a full replay.
      case Kind::Fill: return wholeView && !c.hasRect && c.blend == SDL_BLENDMODE_NONE;
      default: return false;
    }
  }
  return false;
}

// Lets go of the held pictures too, so call it only once the list needs no further replay.
void DrawList::Reset() {
  commands_.clear();
  held_.clear();
}

}  // namespace engine
