#pragma once
// RenderService: draws the active scene each frame through the installed backend.
// Order: cameras by depth; per camera tile layers and sprites by sorting order (then by their feet, from high y
// to low y; walls that sort with sprites row by row), then its lights; finally the screen layers (UI canvases) over
// everything.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/bitmap.h"
#include "engine/render/render_backend.h"
#include "engine/object/service.h"

struct SDL_Rect;
struct SDL_Texture;

namespace engine {

class Camera;
class DrawList;
class Light2D;
class TileLayerRenderer;
struct Shading;

class RenderService final : public Service {
 public:
  RenderService();
  ~RenderService() override;

  /// Takes over a backend (replacing any earlier one). Without one, frames draw nothing (headless runs).
  void Install(std::unique_ptr<RenderBackend> backend);
  RenderBackend* backend() const { return backend_.get(); }

  /// Colour the world is lit with before any light (white: as painted). Reset to white with each scene load.
  Rgba ambient() const { return ambient_; }
  void SetAmbient(Rgba c) { ambient_ = c; }

  /// Drawn counts of the last frame (for tests and the benchmark), and how it reached the screen: drawn whole,
  /// drawn again only where it differs from the frame before, or not drawn at all (the screen showed it already).
  struct FrameStats {
    int sprites = 0, tiles = 0, lights = 0, cameras = 0;
    enum class Redraw { Whole, Changes, None } redraw = Redraw::Whole;
  };
  const FrameStats& lastFrame() const { return stats_; }

  /// Whether a frame is drawn only where it differs from what the screen (or an image camera's picture) holds
  /// (on by default: an idle game rests). Benchmarks of drawing switch it off to draw every frame whole.
  void SetReuseUnchangedFrames(bool on) { reuseFrames_ = on; }
  /// What the last frame drew, as a list (replayed whole onto the backend it draws that frame again).
  const DrawList& lastDrawing() const;

  /// Saves the next frame as a PNG just before it is shown (windows cannot be read after presenting).
  void RequestScreenshot(std::string path);
  /// Whether the last requested screenshot was written (false while one is still waiting for its frame).
  bool screenshotSaved() const { return screenshotSaved_; }

  void PollInput() override;
  void Render() override;
  void SceneUnloaded() override;

  /// One camera's window on the world (defined with the drawing code).
  struct View;

 private:
  struct Impl;
  struct ImageTarget;
  // Every drawing step writes into a DrawList; `target` is the render target the camera draws into (nullptr:
  // the screen).
  void DrawCamera(DrawList& out, Camera& cam, SDL_Texture* target, int targetWidth, int targetHeight);
  /// Draws an image camera into its picture and reads it back, unless it would draw what the picture holds.
  void DrawImageCamera(Camera& cam, ImageTarget& target);
  /// Draws a tile layer's visible cells, or only those of one row, with their tints multiplied by `shade`.
  void DrawTiles(DrawList& out, const TileLayerRenderer& tiles, const View& view, Rgba shade,
                 std::optional<int> onlyRow = std::nullopt);
  /// Lights the view by its shading mode: a glow over a fully lit view, stamps over tints that carry the
  /// ambient, or a light map the view is multiplied by.
  void DrawLights(DrawList& out, const View& view, SDL_Texture* target, const SDL_Rect& viewport,
                  const Shading& shading, const std::vector<const Light2D*>& lights);
  void DrawGlow(DrawList& out, const View& view, bool software, const std::vector<const Light2D*>& lights);
  void DrawFoldedLights(DrawList& out, const View& view, const Shading& shading,
                        const std::vector<const Light2D*>& lights);
  void DrawLightMap(DrawList& out, const View& view, bool software, SDL_Texture* target, const SDL_Rect& viewport,
                    const std::vector<const Light2D*>& lights);
  /// One point light added over what is drawn, its intensity scaled by `alphaScale`.
  void DrawPointLight(DrawList& out, const View& view, bool software, const Light2D& light, float alphaScale);

  std::unique_ptr<RenderBackend> backend_;
  std::unique_ptr<Impl> impl_;
  Rgba ambient_{255, 255, 255};
  FrameStats stats_;
  bool reuseFrames_ = true;
  bool screenshotSaved_ = false;
};

/// Simulator and tests: draws frames into an off-screen width × height image (no display needed).
/// False (and an error in the log) when SDL cannot make the software renderer.
bool InstallOffscreenRenderer(int width, int height);

/// The game: opens the SDL window (resizable, logical size width × height, vsync).
/// False (and an error in the log naming SDL's reason) when no window can be opened.
struct WindowOptions {
  std::string title = "Vellmora";
  int width = 1280;
  int height = 720;
  bool vsync = true;
};
bool InstallWindowRenderer(const WindowOptions& options = {});

/// Writes the last drawn frame as a PNG. False (and an error in the log) when nothing was drawn or the file
/// cannot be written.
bool SaveScreenshot(const std::string& path);
/// The last drawn frame as pixels (tests look at what was drawn where).
std::optional<Bitmap> CaptureFrame();

}  // namespace engine
