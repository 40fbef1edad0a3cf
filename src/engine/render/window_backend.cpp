#include "engine/render/window_backend.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <initializer_list>
#include <string_view>
#include <system_error>

#include "engine/object/engine.h"
#include "engine/object/frame_pacer.h"
#include "engine/base/log.h"
#include "engine/render/render_service.h"
#include "engine/render/texture.h"
#include "engine/render/screen.h"

namespace engine {

std::optional<std::string> MissingDisplay() {
  if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
    return std::string(SDL_GetError());
  const char* driver = SDL_GetCurrentVideoDriver();
  const std::string_view name = driver ? driver : "";
  if (name.empty() || name == "offscreen" || name == "dummy" || name == "evdev")
    return "SDL found only its '" + std::string(name) + "' video driver, which shows nothing";
  return std::nullopt;
}

bool IsSoftwareRasterizer(std::string_view glRenderer) {
  std::string name(glRenderer);
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
  for (const char* known : {"llvmpipe", "softpipe", "software rasterizer", "swrast", "gdi generic",
                            "microsoft basic render", "apple software renderer"})
    if (name.find(known) != std::string::npos) return true;
  return false;
}

bool HasGraphicsDevice(const std::string& dev) {
  std::error_code ec;
  const auto anyStartingWith = [&](const std::filesystem::path& folder,
                                   std::initializer_list<std::string_view> starts) {
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
      const std::string name = it->path().filename().string();
      for (std::string_view start : starts)
        if (name.rfind(start, 0) == 0) return true;
    }
    return false;
  };
  return anyStartingWith(std::filesystem::path(dev) / "dri", {"card", "renderD"}) ||
         anyStartingWith(std::filesystem::path(dev), {"nvidia"});
}

namespace {
// Whether an accelerated renderer may exist here at all. Where none can, making one would load an OpenGL driver
// and its shader compiler (some 50 MB) only to learn that it draws on the processor.
bool MayAccelerate() {
#if defined(__linux__) && !defined(__ANDROID__) && !defined(__EMSCRIPTEN__)
  return HasGraphicsDevice("/dev");
#else
  return true;
#endif
}

// The name of the rasterizer under an OpenGL renderer, when it is a software one (its context is still current
// right after the renderer was made).
std::optional<std::string> SoftwareRasterizerBehind(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name) return std::nullopt;
  const std::string_view driver = info.name;
  if (driver.rfind("opengl", 0) != 0 || !SDL_GL_GetCurrentContext()) return std::nullopt;
  using GetString = const unsigned char* (*)(unsigned int);
  constexpr unsigned int kGlRenderer = 0x1F01;
  const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
  if (!name) return std::nullopt;
  std::string text(reinterpret_cast<const char*>(name));
  if (!IsSoftwareRasterizer(text)) return std::nullopt;
  return text;
}
}  // namespace

ViewFit FitView(int outputWidth, int outputHeight, int designHeight) {
  outputWidth = std::max(outputWidth, 1);
  outputHeight = std::max(outputHeight, 1);
  designHeight = std::max(designHeight, 1);
  ViewFit fit;
  if (outputHeight >= designHeight) {
    fit.scale = outputHeight / designHeight;
    fit.logicalWidth = std::max(1, outputWidth / fit.scale);
    fit.logicalHeight = outputHeight / fit.scale;
    return fit;
  }
  fit.logicalHeight = designHeight;
  fit.logicalWidth =
      std::max(1, static_cast<int>(std::lround(static_cast<double>(designHeight) * outputWidth / outputHeight)));
  return fit;
}

std::unique_ptr<WindowBackend> WindowBackend::Create(const WindowOptions& options) {
  std::unique_ptr<WindowBackend> b(new WindowBackend());
  if (!SDL_WasInit(SDL_INIT_VIDEO)) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
      log::Error("Cannot start SDL video: {}", SDL_GetError());
      return nullptr;
    }
    b->ownsVideo_ = true;
  }
  // Pixel art: nearest-neighbour scaling everywhere, including the logical-size stretch.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  b->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                                options.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!b->window_) {
    log::Error("Cannot open the window: {}", SDL_GetError());
    return nullptr;
  }
  const bool chosen = SDL_GetHint(SDL_HINT_RENDER_DRIVER) != nullptr;  // a renderer the player chose is kept
  if (chosen || MayAccelerate()) {
    const Uint32 flags =
        SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE | (options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    b->renderer_ = SDL_CreateRenderer(b->window_, -1, flags);
    if (!b->renderer_) log::Warning("No accelerated renderer ({}); drawing in software", SDL_GetError());
  } else {
    log::Info("No graphics device (/dev/dri, /dev/nvidia*): drawing with SDL's own software renderer");
  }
  if (b->renderer_ && !chosen) {
    if (const auto gl = SoftwareRasterizerBehind(b->renderer_)) {
      log::Info(
          "The accelerated renderer draws with '{}', a software rasterizer: drawing with SDL's own software "
          "renderer instead",
          *gl);
      ReleaseSdlTextures(b->renderer_);
      SDL_DestroyRenderer(b->renderer_);
      b->renderer_ = nullptr;
    }
  }
  if (!b->renderer_) {
    // Straight to the window's own pixels: a window surface kept as a texture would go through the software
    // rasterizer again. SDL's software "vsync" does not wait for the display, so the frame pacer keeps time.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    b->renderer_ = SDL_CreateRenderer(b->window_, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
  }
  if (!b->renderer_) {
    log::Error("Cannot create a renderer for the window: {}", SDL_GetError());
    return nullptr;
  }
  SDL_RendererInfo info{};
  const bool known = SDL_GetRendererInfo(b->renderer_, &info) == 0;
  b->software_ = known && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  // SDL's software renderer says it has vsync but never waits for the display: the pacer keeps its time.
  b->vsync_ = known && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0 && !b->software_;
  b->designHeight_ = options.height;
  b->FitLogicalSize();
  return b;
}

WindowBackend::~WindowBackend() {
  if (frame_) SDL_DestroyTexture(frame_);
  if (renderer_) {
    ReleaseSdlTextures(renderer_);
    SDL_DestroyRenderer(renderer_);
  }
  if (window_) SDL_DestroyWindow(window_);
  if (ownsVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void WindowBackend::FitLogicalSize() {
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0) SDL_GetWindowSize(window_, &w, &h);
  const ViewFit fit = FitView(w, h, designHeight_);
  logicalWidth_ = fit.logicalWidth;
  logicalHeight_ = fit.logicalHeight;
  if (software_) {
    int fw = 0, fh = 0;
    if (!frame_ || SDL_QueryTexture(frame_, nullptr, nullptr, &fw, &fh) != 0 || fw != logicalWidth_ ||
        fh != logicalHeight_) {
      if (frame_) SDL_DestroyTexture(frame_);
      frame_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, logicalWidth_,
                                 logicalHeight_);
      if (!frame_) log::Warning("Drawing straight into the window: no frame texture ({})", SDL_GetError());
      if (frame_) SDL_SetTextureBlendMode(frame_, SDL_BLENDMODE_NONE);
    }
  }
  SDL_RenderSetLogicalSize(renderer_, logicalWidth_, logicalHeight_);
  // Whole-number scaling leaves the few pixels of a remainder as a thin border instead of uneven pixels.
  SDL_RenderSetIntegerScale(renderer_, fit.scale > 0 ? SDL_TRUE : SDL_FALSE);
  Screen::SetSize(logicalWidth_, logicalHeight_);
  // SDL 2 cannot tell a phone's notch and gesture bar; keep the usual share of a phone's landscape edges clear.
  const std::string_view platform = SDL_GetPlatform();
  if (platform == "Android" || platform == "iOS") {
    const float side = 0.045f * static_cast<float>(logicalWidth_), bottom = 0.03f * static_cast<float>(logicalHeight_);
    Screen::SetSafeArea({side, 0.0f, side, bottom});
  }
}

void WindowBackend::SetFullscreen(bool on) {
  const bool now = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
  if (now == on) return;
  if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
    log::Warning("Cannot switch the window {0} full screen: {1}", on ? "to" : "out of", SDL_GetError());
  FitLogicalSize();
}

void WindowBackend::PollEvents() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (e.type == SDL_QUIT) Engine::Get().Quit();
    if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) FitLogicalSize();
    EventSinks::Dispatch(e);
  }
}

void WindowBackend::Present() {
  const bool showing = Showing();
  SDL_DisplayMode mode{};
  const int hz = SDL_GetWindowDisplayMode(window_, &mode) == 0 ? mode.refresh_rate : 0;
  Clock& clock = Engine::Get().clock();
#ifdef __EMSCRIPTEN__
  (void)hz;
  clock.PaceTo(0.0);  // the browser paces the page's frames (requestAnimationFrame); a wait here would block it
#else
  clock.PaceTo(WindowFrameRate(vsync_, !showing, hz));
#endif
  if (showing && frame_) {
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);  // the border a whole-number scale leaves
    SDL_RenderCopy(renderer_, frame_, nullptr, nullptr);
  }
  if (!showing) {
    clock.WaitUnseen();
    return;
  }
  // Drawn to the end before the wait, so that the frame is shown on time and the present only hands it over.
  SDL_RenderFlush(renderer_);
  clock.WaitToPresent();
  SDL_RenderPresent(renderer_);
  clock.FramePresented();
}

bool WindowBackend::Showing() const {
  return (SDL_GetWindowFlags(window_) & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED)) == 0;
}

std::optional<Bitmap> WindowBackend::Capture() const {
  int w = logicalWidth_, h = logicalHeight_;
  SDL_Texture* const was = SDL_GetRenderTarget(renderer_);
  if (frame_) {  // the frame as drawn, before it is copied to the window
    SDL_SetRenderTarget(renderer_, frame_);
  } else {
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) return std::nullopt;
    // Logical scaling applies to reads as well; read the whole output with it switched off.
    SDL_RenderSetLogicalSize(renderer_, 0, 0);
    SDL_RenderSetScale(renderer_, 1.0f, 1.0f);
    SDL_RenderSetViewport(renderer_, nullptr);
  }
  Bitmap out(w, h);
  const int rc = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, out.data(), w * 4);
  if (frame_)
    SDL_SetRenderTarget(renderer_, was);
  else
    SDL_RenderSetLogicalSize(renderer_, logicalWidth_, logicalHeight_);
  if (rc != 0) {
    log::Error("Cannot read the window's pixels: {}", SDL_GetError());
    return std::nullopt;
  }
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) out.Set(x, y, out.At(x, y).WithAlpha(255));
  return out;
}

}  // namespace engine
