/*
 * Picks one font file, opens it with SDL_ttf at each size and weight asked for, and turns text
 * into white textures that are kept for reuse. The getters go through Search, which fills the
 * shared State once; Get opens fonts from that file, and Run, Measure and LineHeight build on Get.
 * UseFile sets the file directly and marks the search as done. Whatever changes the file must
 * empty both caches first, because cached fonts and textures carry no record of the file they came
 * from.
 */
#include "engine/ui/font.h"

#include <SDL.h>
#include <SDL_ttf.h>
#ifndef __EMSCRIPTEN__
#include <fontconfig/fontconfig.h>
#endif

#include <algorithm>
#include <list>
#include <map>
#include <tuple>
#include <unordered_map>

#include "engine/base/log.h"

namespace engine {
namespace {

// A limit on the number of entries, not on bytes: long or large texts count the same as short
// ones.
constexpr std::size_t kRunCacheSize = 768;

using FontFile = Fonts::Candidate;

// Everything the Fonts functions share. The list owns the cached textures in order of use, and the
// map finds an entry by key.
struct State {
  bool searched = false;
  FontFile file;
  // Keyed by clamped pixel size and bold. A null value records an open that failed, so it is
  // neither retried nor logged again.
  std::map<std::pair<int, bool>, TTF_Font*> fonts;
  // Least recently used first.
  struct Entry {
    std::string key;
    std::shared_ptr<const Texture> texture;
  };
  std::list<Entry> lru;
  // Holds iterators into `lru`. They stay valid when entries are spliced or others erased, but an
  // entry must leave this map whenever it leaves the list.
  std::unordered_map<std::string, std::list<Entry>::iterator> runs;

  // Fonts are closed at exit so leak checkers see a clean shutdown.
  ~State() {
    // Fonts have to be closed while SDL_ttf is still running, so this comes before TTF_Quit.
    for (auto& [key, font] : fonts)
      if (font) TTF_CloseFont(font);
    if (TTF_WasInit()) TTF_Quit();
  }
};

State& state() {
  // Built on first use and destroyed at exit, so the order of static initialisation in other files
  // does not matter.
  static State s;
  return s;
}

#ifdef __EMSCRIPTEN__
// A web page has no fontconfig: it ships one font, cut at build time to the glyphs of the game's texts.
constexpr const char* kPageFont = "/fonts/vellmora-cjk.ttf";

void Search() {
  State& s = state();
  if (s.searched) return;
  s.searched = true;
  // Face 0, with Chinese coverage declared here rather than tested.
  s.file = {kPageFont, 0, true};
}
#else
// Asks fontconfig for the best match of `pattern`; fills `out` and returns whether it gave a file.
bool Match(const char* pattern, FontFile& out) {
  FcConfig* config = FcInitLoadConfigAndFonts();
  if (!config) return false;
  FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(pattern));
  bool ok = false;
  if (pat) {
    // Both substitutions must run before FcFontMatch: they apply the configured rules and fill in
    // the defaults the matcher relies on.
    FcConfigSubstitute(config, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult result;
    // Fontconfig returns the closest font even when the requested family is not installed, so a
    // match proves nothing about the name or the glyphs. That is why coverage is checked below and
    // weighed again in Choose.
    if (FcPattern* match = FcFontMatch(config, pat, &result)) {
      FcChar8* file = nullptr;
      int index = 0;
      if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
        FcPatternGetInteger(match, FC_INDEX, 0, &index);
        // `file` points into `match`, so the path is copied into the string before the pattern is
        // destroyed.
        out.path = reinterpret_cast<const char*>(file);
        out.index = index;
        FcCharSet* chars = nullptr;
        // 中 and 层: a font that has both draws the game's texts.
        out.chinese = FcPatternGetCharSet(match, FC_CHARSET, 0, &chars) == FcResultMatch && chars &&
                      FcCharSetHasChar(chars, 0x4E2D) && FcCharSetHasChar(chars, 0x5C42);
        ok = true;
      }
      FcPatternDestroy(match);
    }
    FcPatternDestroy(pat);
  }
  FcConfigDestroy(config);
  return ok;
}

void Search() {
  State& s = state();
  if (s.searched) return;
  // Set before matching, so a search that finds nothing is not repeated on every call.
  s.searched = true;
  std::optional<FontFile> family, chinese, any;
  if (FontFile f; Match("WenQuanYi Micro Hei:lang=zh-cn", f)) family = f;
  if (FontFile f; Match(":lang=zh-cn", f)) chinese = f;
  if (FontFile f; Match("sans-serif", f)) any = f;
  s.file = Fonts::Choose(family, chinese, any);
}
#endif

bool EnsureTtf() {
  if (TTF_WasInit()) return true;
  if (TTF_Init() != 0) {
    log::Error("SDL_ttf could not start: {0}", TTF_GetError());
    return false;
  }
  return true;
}

void ClearCaches() {
  // Frees every open font, so a TTF_Font pointer obtained from Get must not be kept across this
  // call. Textures already handed out by Run live on through their shared pointers.
  State& s = state();
  for (auto& [key, font] : s.fonts)
    if (font) TTF_CloseFont(font);
  s.fonts.clear();
  s.runs.clear();
  s.lru.clear();
}

}  // namespace

TTF_Font* Fonts::Get(int pixelSize, bool bold) {
  Search();
  State& s = state();
  if (s.file.path.empty() || !EnsureTtf()) return nullptr;
  // The clamped size is also the cache key: requests for 2 and 4 pixels share one font.
  pixelSize = std::clamp(pixelSize, 4, 512);
  auto key = std::make_pair(pixelSize, bold);
  auto it = s.fonts.find(key);
  if (it != s.fonts.end()) return it->second;
  TTF_Font* font = TTF_OpenFontIndex(s.file.path.c_str(), pixelSize, s.file.index);
  if (!font) {
    log::Error("Cannot open the font {0}: {1}", s.file.path, TTF_GetError());
  } else {
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    if (bold) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
  }
  // Stored even when null, so a size that fails to open logs one error instead of one per call.
  s.fonts[key] = font;
  return font;
}

const std::string& Fonts::path() {
  Search();
  return state().file.path;
}

bool Fonts::hasChinese() {
  Search();
  return state().file.chinese;
}

void Fonts::UseFile(const std::string& path, int faceIndex) {
  ClearCaches();
  State& s = state();
  // Keeps a later Search from replacing this choice.
  s.searched = true;
  s.file = {path, faceIndex, false};
#ifdef __EMSCRIPTEN__
  // The face is opened at an arbitrary small size just to ask whether it has the glyph, then
  // closed again; it does not enter the font cache.
  if (TTF_Font* font = EnsureTtf() ? TTF_OpenFontIndex(path.c_str(), 16, faceIndex) : nullptr) {
    s.file.chinese = TTF_GlyphIsProvided32(font, 0x4E2D) != 0;
    TTF_CloseFont(font);
  }
#else
  // Reads the face straight from the file, so the font need not be installed.
  FcPattern* pat = FcFreeTypeQuery(reinterpret_cast<const FcChar8*>(path.c_str()), static_cast<unsigned>(faceIndex),
                                   nullptr, nullptr);
  if (pat) {
    FcCharSet* chars = nullptr;
    s.file.chinese =
        FcPatternGetCharSet(pat, FC_CHARSET, 0, &chars) == FcResultMatch && chars && FcCharSetHasChar(chars, 0x4E2D);
    FcPatternDestroy(pat);
  }
#endif
}

std::shared_ptr<const Texture> Fonts::Run(std::string_view utf8, int pixelSize, bool bold) {
  if (utf8.empty()) return nullptr;
  State& s = state();
  // Size and weight come first and end at the bar, so text cannot be confused with them: "Hi" in
  // bold at 24 gives "24b|Hi". The size here is the one requested, before Get clamps it.
  std::string key = std::to_string(pixelSize) + (bold ? "b|" : "r|");
  key.append(utf8);
  if (auto it = s.runs.find(key); it != s.runs.end()) {
    s.lru.splice(s.lru.end(), s.lru, it->second);  // most recently used now
    return it->second->texture;
  }
  TTF_Font* font = Get(pixelSize, bold);
  if (!font) return nullptr;
  // A string_view need not end in a zero byte, which SDL_ttf requires, hence the copy.
  std::string text(utf8);
  SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
  if (!rendered) return nullptr;
  // RGBA32 means the bytes lie in the order R, G, B, A on any platform, which the indexing by 4 *
  // x below relies on.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(rendered);
  if (!rgba) return nullptr;
  Bitmap image(rgba->w, rgba->h);
  SDL_LockSurface(rgba);
  for (int y = 0; y < rgba->h; ++y) {
    // Rows are stepped by pitch, since a surface may pad them beyond four bytes per pixel.
    const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch;
    for (int x = 0; x < rgba->w; ++x) image.Set(x, y, Rgba(row[4 * x], row[4 * x + 1], row[4 * x + 2], row[4 * x + 3]));
  }
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  auto texture = std::shared_ptr<const Texture>(Texture::Create(std::move(image)));
  s.lru.push_back({key, texture});
  // The map entry points at the node just appended, the most recently used end.
  s.runs[key] = std::prev(s.lru.end());
  while (s.lru.size() > kRunCacheSize) {
    // The map goes first because the key it needs lives in the list node that pop_front destroys.
    s.runs.erase(s.lru.front().key);
    s.lru.pop_front();
  }
  return texture;
}

glm::ivec2 Fonts::Measure(std::string_view utf8, int pixelSize, bool bold) {
  TTF_Font* font = Get(pixelSize, bold);
  // Empty text still reports the font's height, so an empty label keeps the height of a line;
  // without a font both sides are 0.
  if (!font || utf8.empty()) return {0, font ? TTF_FontHeight(font) : 0};
  int w = 0, h = 0;
  std::string text(utf8);
  TTF_SizeUTF8(font, text.c_str(), &w, &h);
  return {w, h};
}

int Fonts::LineHeight(int pixelSize) {
  TTF_Font* font = Get(pixelSize, false);
  // Without a font the requested size stands in, so line spacing does not collapse to zero.
  return font ? std::max(TTF_FontLineSkip(font), TTF_FontHeight(font)) : pixelSize;
}

Fonts::Candidate Fonts::Choose(const std::optional<Candidate>& family, const std::optional<Candidate>& chinese,
                               const std::optional<Candidate>& any) {
  // Coverage outranks the family: if `family` lacks Chinese and `chinese` has it, `chinese` wins.
  for (const auto* c : {&family, &chinese, &any})
    if (*c && (*c)->chinese && !(*c)->path.empty()) return **c;
  // No candidate covers Chinese at this point, so the general sans-serif match is preferred.
  for (const auto* c : {&any, &family, &chinese}) {
    if (*c && !(*c)->path.empty()) {
      log::Warning(
          "No Chinese font found (install the package fonts-wqy-microhei); Chinese text will show as boxes. Using {0}",
          (*c)->path);
      return **c;
    }
  }
  log::Error("No font found through fontconfig (install the package fonts-wqy-microhei); labels will not be drawn");
  return {};
}

std::size_t Fonts::cachedRuns() { return state().runs.size(); }

void Fonts::Shutdown() {
  ClearCaches();
  // The next call that needs a font searches again, also after UseFile. SDL_ttf itself stays
  // initialised until State is destroyed.
  state().searched = false;
  state().file = {};
}

}  // namespace engine
