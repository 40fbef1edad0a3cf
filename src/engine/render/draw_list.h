#pragma once
// DrawList: a frame's drawing written down before it is done: every target, viewport, clip, fill and copy with
// the whole renderer state it needs. A list replayed onto a renderer draws what the same SDL calls would have;
// two lists that compare equal draw the same pixels, so a frame equal to the one on screen needs no drawing.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <SDL_blendmode.h>
#include <SDL_rect.h>
#include <SDL_render.h>

#include "engine/render/bitmap.h"

namespace engine {

class Texture;

class DrawList {
 public:
  /// How a copy is modulated and blended: colour and alpha modulation, blend mode, and linear filtering (soft
  /// gradients; pixel art stays nearest-neighbour).
  struct Paint {
    Rgba mod{255, 255, 255, 255};
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    bool linear = false;
    bool operator==(const Paint&) const = default;
  };

  /// What the following commands draw into: nullptr for the screen (the backend's own target), else a render
  /// target texture (SDL_SetRenderTarget).
  void SetTarget(SDL_Texture* target);
  /// nullptr: the whole target.
  void SetViewport(const SDL_Rect* rect);
  /// nullptr: no clipping.
  void SetClip(const SDL_Rect* rect);
  /// The whole target in one colour (viewport and clip do not apply, as with SDL_RenderClear).
  void Clear(Rgba colour);
  /// A rectangle in the viewport's pixels (nullptr: the whole viewport) in one colour.
  void Fill(const SDL_FRect* rect, Rgba colour, SDL_BlendMode blend);
  /// Part `src` (nullptr: all) of `texture` into `dst` (nullptr: the whole viewport).
  void Copy(const Texture& texture, const SDL_Rect* src, const SDL_FRect* dst, const Paint& paint);
  /// As Copy, turned by `angle` degrees clockwise about `centre` (nullptr: the middle of `dst`) and flipped.
  void CopyEx(const Texture& texture, const SDL_Rect* src, const SDL_FRect* dst, double angle, const SDL_FPoint* centre,
              SDL_RendererFlip flip, const Paint& paint);
  /// A render target this frame drew into (a light map), over the whole viewport.
  void CopyTarget(SDL_Texture* target, const Paint& paint);

  /// Draws every command in order onto `renderer`; the screen is `screen` (nullptr: the renderer's output).
  /// Leaves the renderer drawing to the screen, with no viewport or clip.
  void Replay(SDL_Renderer* renderer, SDL_Texture* screen) const;
  /// As Replay, over a screen that holds what `shown` drew: only the parts of the screen where this list draws
  /// otherwise are drawn again, and nothing when the two draw the same. False (nothing drawn) when the change
  /// cannot be bounded (the lists differ in their targets, viewports or clips, or in what they draw into a
  /// render target) or covers most of the width × height screen: replay it whole.
  bool ReplayChanges(SDL_Renderer* renderer, SDL_Texture* screen, const DrawList& shown, int width, int height,
                     bool* nothingChanged = nullptr) const;

  /// Same commands with the same pictures (a texture counts as changed once its pixels were updated).
  bool operator==(const DrawList& other) const { return commands_ == other.commands_; }
  bool empty() const { return commands_.empty(); }
  std::size_t size() const { return commands_.size(); }
  /// Whether the list paints every pixel of its width × height target before anything else (a clear, or an
  /// unblended fill of the whole target), so that what it draws does not depend on what the target held.
  bool coversTarget(int width, int height) const;
  void Reset();

 private:
  enum class Kind : std::uint8_t { Target, Viewport, Clip, Clear, Fill, Copy, CopyEx, CopyTarget };
  struct Command {
    Kind kind = Kind::Target;
    bool hasRect = false, hasSrc = false, hasCentre = false;
    SDL_Rect rect{0, 0, 0, 0};   // viewport or clip; the source of a copy
    SDL_FRect area{0, 0, 0, 0};  // a fill's or a copy's destination
    Rgba colour;                 // a clear's or a fill's
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    Paint paint;
    double angle = 0.0;
    SDL_FPoint centre{0, 0};
    SDL_RendererFlip flip = SDL_FLIP_NONE;
    // The picture: a texture by identity and version, or a render target.
    const Texture* texture = nullptr;
    std::uint64_t textureId = 0, textureVersion = 0;
    int pictureW = 0, pictureH = 0;  // the part copied
    SDL_Texture* target = nullptr;
    bool operator==(const Command&) const;
  };
  Command& Add(Kind kind);
  /// Screen rectangles (width × height screen) where this list and `shown` may draw different pixels; nothing
  /// when that cannot be told.
  std::optional<std::vector<SDL_Rect>> ChangedAreas(const DrawList& shown, int width, int height) const;
  /// Replays the commands that draw into `area` of the screen, clipped to it, and every command into another
  /// target.
  void ReplayArea(SDL_Renderer* renderer, SDL_Texture* screen, const SDL_Rect& area) const;
  /// The screen pixels a drawing command may touch under `viewport` (a little more, never less).
  static SDL_Rect Reach(const Command& c, const SDL_Rect& viewport);
  /// Whether a clip changes nothing of what the command draws inside it. SDL's stretched and turned copies
  /// sample their picture from where the clipped rectangle starts, so a clipped one may land a pixel apart:
  /// those are redrawn whole or not at all.
  static bool ClipsExactly(const Command& c);
  /// Grows the areas until each stretched or turned copy of this list lies wholly inside or wholly outside.
  void TakeInWholeCopies(std::vector<SDL_Rect>& areas, int width, int height) const;
  /// Draws one command with the renderer state it carries.
  static void Draw(SDL_Renderer* renderer, const Command& c);
  void Picture(Command& c, const Texture& texture, const SDL_Rect* src, const SDL_FRect* dst, const Paint& paint);

  std::vector<Command> commands_;
  // The pictures stay alive until the list is replayed, whatever the caches that made them let go of meanwhile.
  std::vector<std::shared_ptr<const Texture>> held_;
};

}  // namespace engine
