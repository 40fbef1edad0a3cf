#pragma once
// Where frames go: an SDL window, or an off-screen image that can be saved as a PNG.
#include <optional>
#include <string>

#include "engine/render/bitmap.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class RenderBackend {
 public:
  virtual ~RenderBackend() = default;
  /// The renderer everything is drawn with (never null once the backend was created successfully).
  virtual SDL_Renderer* renderer() const = 0;
  /// Logical size in pixels of what is drawn (the window's logical size or the image size).
  virtual int width() const = 0;
  virtual int height() const = 0;
  /// What a frame is drawn into: nullptr for the renderer's own output, or a texture of width() × height() that
  /// Present shows.
  virtual SDL_Texture* screenTarget() const { return nullptr; }
  /// Whether the screen target keeps what was drawn into it until it is drawn over (an off-screen image, a
  /// window's own frame texture), so that a frame drawn the same as the last one need not be drawn again. A
  /// window's back buffer does not: it is undefined once presented.
  virtual bool keepsFrame() const { return false; }
  /// Reads window events (the off-screen backend has none).
  virtual void PollEvents() {}
  /// Shows the finished frame.
  virtual void Present() {}
  /// Full screen (the desktop's resolution) or back to the window; backends without a window ignore it.
  virtual void SetFullscreen(bool /*on*/) {}
  /// Whether a frame drawn now can be seen (a hidden or minimised window cannot); unseen frames are not drawn.
  virtual bool Showing() const { return true; }
  /// The last finished frame as pixels (what a player saw), or nothing if it cannot be read.
  virtual std::optional<Bitmap> Capture() const = 0;
};

}  // namespace engine
