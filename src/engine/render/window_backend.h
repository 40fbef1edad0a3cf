#pragma once
// Window backend: an SDL window with a vsynced renderer (SDL's software one where the graphics driver would
// rasterize on the processor anyway). It also polls SDL's events each frame: quitting,
// resizing (see FitView: whole-number scaling of the logical view wherever it fits) and handing
// every event to the EventSinks (input, UI pointers).
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/render/render_backend.h"

struct SDL_Window;
struct SDL_Texture;

namespace engine {

struct WindowOptions;

/// Starts SDL's video and tells why no window could be seen, or nothing when there is a display: SDL found no
/// video device, or only one that shows nothing ("offscreen", "dummy"), which SDL falls back to on its own.
std::optional<std::string> MissingDisplay();

/// Whether an OpenGL renderer string ("llvmpipe (LLVM 15.0.6, 256 bits)") names a rasterizer that runs on the
/// processor. SDL's own software renderer draws this game's pixel art several times cheaper than those do.
bool IsSoftwareRasterizer(std::string_view glRenderer);

/// Whether the device folder `dev` (/dev) holds a graphics device an OpenGL driver could draw with: one of DRM's
/// nodes (dri/card*, dri/renderD*) or NVIDIA's own (nvidia0, ...). On Linux every accelerated driver goes through
/// one; without any, the only OpenGL there is rasterizes on the processor.
bool HasGraphicsDevice(const std::string& dev);

/// How the window's drawable pixels show the logical view.
struct ViewFit {
  int logicalWidth = 0, logicalHeight = 0;
  /// Each logical pixel is exactly `scale` × `scale` output pixels (integer scaling is on); 0: the view is
  /// shrunk to fit a drawable shorter than `designHeight`, which no whole number can do.
  int scale = 0;
};
/// The view for a drawable of `outputWidth` × `outputHeight` pixels (HiDPI: the real pixels, not points): the
/// largest whole-number scale that keeps at least `designHeight` logical rows, the logical size being the
/// drawable divided by it, so pixel art is never blurred or unevenly stretched. Only a drawable shorter than
/// `designHeight` gets a fractional shrink, keeping `designHeight` rows and the drawable's shape.
ViewFit FitView(int outputWidth, int outputHeight, int designHeight);

class WindowBackend final : public RenderBackend {
 public:
  /// nullptr (and an error in the log with SDL's reason) when no window can be opened.
  static std::unique_ptr<WindowBackend> Create(const WindowOptions& options);
  ~WindowBackend() override;

  SDL_Renderer* renderer() const override { return renderer_; }
  SDL_Texture* screenTarget() const override { return frame_; }
  /// True while the frame is drawn into a texture of its own (SDL's software renderer) and copied to the window.
  bool keepsFrame() const override { return frame_ != nullptr; }
  int width() const override { return logicalWidth_; }
  int height() const override { return logicalHeight_; }
  void PollEvents() override;
  /// Shows the frame (unless the window is hidden or minimised), and asks the engine's clock to pace frames
  /// whenever vsync does not hold them back.
  void Present() override;
  bool Showing() const override;
  void SetFullscreen(bool on) override;
  /// Reads back what was drawn since the last Present (call before presenting).
  std::optional<Bitmap> Capture() const override;

 private:
  WindowBackend() = default;
  /// Fits the logical view to the renderer's drawable (in pixels, so HiDPI displays get their full detail).
  void FitLogicalSize();

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  int logicalWidth_ = 0, logicalHeight_ = 0;
  int designHeight_ = 720;
  bool ownsVideo_ = false;
  bool vsync_ = false;  // the renderer waits for the display when presenting
  // SDL's software renderer draws the frame in the off-screen renderer's pixel format, whose quick paths its
  // textures and light stamps are made for, and copies it to the window once.
  bool software_ = false;
  SDL_Texture* frame_ = nullptr;
};

}  // namespace engine
