#include "app/run_record.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <tuple>

#include "content/scenes/state_dump.h"
#include "engine/object/api.h"
#include "engine/data/files.h"
#include "engine/data/json_record.h"
#include "engine/input/input.h"
#include "engine/base/log.h"
#include "engine/platform/stand_in_settings.h"
#include "engine/base/random.h"
#include "engine/render/screen.h"
#include "engine/settings/settings.h"

namespace {

using json = nlohmann::ordered_json;
namespace fs = std::filesystem;

// Save files are small; anything larger in the data folder is not the game's.
constexpr std::uintmax_t kLargestSave = 1 << 20;
// The off-screen frame's limit (vellmora-sim --size) holds for recorded windows too.
constexpr int kLargestScreen = 16384;
// A recorded frame lasts as long as the slowest fixed frame rate gives (1 frame per second), and never nothing.
constexpr float kShortestFrame = 1e-6f, kLongestFrame = 1.0f;

json EventJson(const SDL_Event& e) {
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      return {{"type", "key"},           {"down", e.type == SDL_KEYDOWN},
              {"key", e.key.keysym.sym}, {"scancode", e.key.keysym.scancode},
              {"mod", e.key.keysym.mod}, {"repeat", e.key.repeat}};
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      return {{"type", "mouseButton"},     {"down", e.type == SDL_MOUSEBUTTONDOWN},
              {"button", e.button.button}, {"clicks", e.button.clicks},
              {"x", e.button.x},           {"y", e.button.y},
              {"which", e.button.which}};
    case SDL_MOUSEMOTION:
      return {{"type", "mouseMotion"}, {"x", e.motion.x},         {"y", e.motion.y},        {"xrel", e.motion.xrel},
              {"yrel", e.motion.yrel}, {"state", e.motion.state}, {"which", e.motion.which}};
    case SDL_MOUSEWHEEL: return {{"type", "mouseWheel"}, {"x", e.wheel.x}, {"y", e.wheel.y}, {"which", e.wheel.which}};
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION:
      return {{"type", "finger"},
              {"sdlType", e.type},
              {"touch", e.tfinger.touchId},
              {"finger", e.tfinger.fingerId},
              {"x", e.tfinger.x},
              {"y", e.tfinger.y},
              {"dx", e.tfinger.dx},
              {"dy", e.tfinger.dy},
              {"pressure", e.tfinger.pressure}};
    case SDL_CONTROLLERAXISMOTION:
      return {{"type", "padAxis"}, {"axis", e.caxis.axis}, {"value", e.caxis.value}, {"which", e.caxis.which}};
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      return {{"type", "padButton"},
              {"down", e.type == SDL_CONTROLLERBUTTONDOWN},
              {"button", e.cbutton.button},
              {"which", e.cbutton.which}};
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED:
      return {{"type", "padDevice"}, {"added", e.type == SDL_CONTROLLERDEVICEADDED}, {"which", e.cdevice.which}};
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERBACKGROUND:
    case SDL_APP_WILLENTERFOREGROUND:
    case SDL_APP_DIDENTERFOREGROUND: return {{"type", "app"}, {"sdlType", e.type}};
    case SDL_WINDOWEVENT:
      return {{"type", "window"}, {"event", e.window.event}, {"data1", e.window.data1}, {"data2", e.window.data2}};
    default: return nullptr;  // nothing the game reads
  }
}

// Every number of a record goes through here: a value outside what its field holds (a seed of 1e300, a repeat
// count of 1.8e19) is refused with the field's name before any conversion sees it.
template <class T>
T NumValue(const json& value, std::string_view name, T lo = std::numeric_limits<T>::lowest(),
           T hi = std::numeric_limits<T>::max()) {
  if (const std::optional<T> n = engine::json::Number<T>(nlohmann::json(value), lo, hi)) return *n;
  throw std::invalid_argument(fmt::format("\"{}\" must be a number from {} to {}", name, lo, hi));
}

template <class T>
T Num(const json& j, const char* key, T lo = std::numeric_limits<T>::lowest(), T hi = std::numeric_limits<T>::max()) {
  const auto it = j.find(key);
  if (it == j.end()) throw std::invalid_argument(fmt::format("\"{}\" is missing", key));
  return NumValue<T>(*it, key, lo, hi);
}

// A window's size as the record gives it, [width, height].
std::pair<int, int> ScreenSize(const json& j) {
  if (!j.is_array() || j.size() != 2) throw std::invalid_argument("\"screen\" must be [width, height]");
  return {NumValue<int>(j[0], "screen[0]", 1, kLargestScreen), NumValue<int>(j[1], "screen[1]", 1, kLargestScreen)};
}

SDL_Event EventFromJson(const json& j) {
  SDL_Event e;
  std::memset(&e, 0, sizeof e);
  const std::string type = j.at("type").get<std::string>();
  if (type == "key") {
    const bool down = j.at("down").get<bool>();
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = Num<SDL_Keycode>(j, "key");
    e.key.keysym.scancode = static_cast<SDL_Scancode>(Num<int>(j, "scancode", 0, SDL_NUM_SCANCODES - 1));
    e.key.keysym.mod = Num<Uint16>(j, "mod");
    e.key.repeat = Num<Uint8>(j, "repeat");
  } else if (type == "mouseButton") {
    const bool down = j.at("down").get<bool>();
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.button = Num<Uint8>(j, "button");
    e.button.clicks = Num<Uint8>(j, "clicks");
    e.button.x = Num<Sint32>(j, "x");
    e.button.y = Num<Sint32>(j, "y");
    e.button.which = Num<Uint32>(j, "which");
  } else if (type == "mouseMotion") {
    e.type = SDL_MOUSEMOTION;
    e.motion.x = Num<Sint32>(j, "x");
    e.motion.y = Num<Sint32>(j, "y");
    e.motion.xrel = Num<Sint32>(j, "xrel");
    e.motion.yrel = Num<Sint32>(j, "yrel");
    e.motion.state = Num<Uint32>(j, "state");
    e.motion.which = Num<Uint32>(j, "which");
  } else if (type == "mouseWheel") {
    e.type = SDL_MOUSEWHEEL;
    e.wheel.x = Num<Sint32>(j, "x");
    e.wheel.y = Num<Sint32>(j, "y");
    e.wheel.which = Num<Uint32>(j, "which");
  } else if (type == "finger") {
    e.type = Num<Uint32>(j, "sdlType");
    if (e.type != SDL_FINGERDOWN && e.type != SDL_FINGERUP && e.type != SDL_FINGERMOTION)
      throw std::invalid_argument("a finger event of another kind");
    e.tfinger.touchId = Num<SDL_TouchID>(j, "touch");
    e.tfinger.fingerId = Num<SDL_FingerID>(j, "finger");
    e.tfinger.x = Num<float>(j, "x");
    e.tfinger.y = Num<float>(j, "y");
    e.tfinger.dx = Num<float>(j, "dx");
    e.tfinger.dy = Num<float>(j, "dy");
    e.tfinger.pressure = Num<float>(j, "pressure");
  } else if (type == "padAxis") {
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.axis = Num<Uint8>(j, "axis");
    e.caxis.value = Num<Sint16>(j, "value");
    e.caxis.which = Num<SDL_JoystickID>(j, "which");
  } else if (type == "padButton") {
    const bool down = j.at("down").get<bool>();
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.cbutton.button = Num<Uint8>(j, "button");
    e.cbutton.which = Num<SDL_JoystickID>(j, "which");
  } else if (type == "padDevice") {
    e.type = j.at("added").get<bool>() ? SDL_CONTROLLERDEVICEADDED : SDL_CONTROLLERDEVICEREMOVED;
    e.cdevice.which = Num<Sint32>(j, "which");
  } else if (type == "app") {
    e.type = Num<Uint32>(j, "sdlType");
    if (e.type != SDL_APP_WILLENTERBACKGROUND && e.type != SDL_APP_DIDENTERBACKGROUND &&
        e.type != SDL_APP_WILLENTERFOREGROUND && e.type != SDL_APP_DIDENTERFOREGROUND)
      throw std::invalid_argument("an app event of another kind");
  } else if (type == "window") {
    e.type = SDL_WINDOWEVENT;
    e.window.event = Num<Uint8>(j, "event");
    e.window.data1 = Num<Sint32>(j, "data1");
    e.window.data2 = Num<Sint32>(j, "data2");
  } else {
    throw std::invalid_argument("an event of unknown type \"" + type + "\"");
  }
  return e;
}

/// Plays back the recorded frame lengths, then repeats the last.
class ReplayClock final : public engine::Clock {
 public:
  explicit ReplayClock(const std::vector<float>& frames) : frames_(frames) {}
  float NextFrameSeconds() override {
    if (frames_.empty()) return 1.0f / 60.0f;
    return frames_[std::min(next_++, frames_.size() - 1)];
  }

 private:
  const std::vector<float>& frames_;
  std::size_t next_ = 0;
};

}  // namespace

json RunRecord::ToJson() const {
  json savesJson = json::object();
  for (const auto& [name, text] : saves) savesJson[name] = text;
  json eventsJson = json::array();
  for (const Event& e : events) {
    json j = EventJson(e.event);
    if (j.is_null()) continue;
    j["frame"] = e.frame;
    if (e.event.type == SDL_WINDOWEVENT) j["screen"] = {e.screenWidth, e.screenHeight};
    eventsJson.push_back(std::move(j));
  }
  return {{"seed", seed},
          {"scene", scene},
          {"screen", {screenWidth, screenHeight}},
          {"adFailure", adFailure},
          {"loginFailure", loginFailure},
          {"saves", savesJson},
          {"frames", frames},
          {"events", eventsJson},
          {"end", end}};
}

std::optional<RunRecord> RunRecord::FromJson(const std::string& text, std::string& why) {
  try {
    json j;
    if (const std::optional<std::string> unparsed = engine::json::ParseText(text, j)) {
      why = *unparsed;
      return std::nullopt;
    }
    if (!j.is_object()) throw std::invalid_argument("it is not a JSON object");
    RunRecord r;
    r.seed = Num<std::int64_t>(j, "seed", 0);
    r.scene = j.at("scene").get<std::string>();
    std::tie(r.screenWidth, r.screenHeight) = ScreenSize(j.at("screen"));
    r.adFailure = j.value("adFailure", std::string("none"));
    r.loginFailure = j.value("loginFailure", std::string("none"));
    if (!engine::stand_ins::ParseAdFailure(r.adFailure) || !engine::stand_ins::ParseLoginFailure(r.loginFailure))
      throw std::invalid_argument("an unknown stand-in failure");
    for (const auto& [name, saved] : j.at("saves").items()) {
      if (fs::path(name).filename().string() != name || name == "." || name == "..")
        throw std::invalid_argument("a save named \"" + name + "\" would land outside the data folder");
      r.saves.emplace_back(name, saved.get<std::string>());
    }
    const json& frames = j.at("frames");
    if (!frames.is_array()) throw std::invalid_argument("\"frames\" must be a list of frame lengths");
    for (std::size_t i = 0; i < frames.size(); ++i)
      r.frames.push_back(NumValue<float>(frames[i], fmt::format("frames[{}]", i), kShortestFrame, kLongestFrame));
    const json& events = j.at("events");
    if (!events.is_array()) throw std::invalid_argument("\"events\" must be a list");
    for (const auto& e : events) {
      if (!e.is_object()) throw std::invalid_argument("an event that is not an object");
      Event event;
      if (r.frames.empty()) throw std::invalid_argument("an event in a record without frames");
      event.frame = Num<std::int64_t>(e, "frame", 0, static_cast<std::int64_t>(r.frames.size()) - 1);
      event.event = EventFromJson(e);
      if (e.contains("screen")) std::tie(event.screenWidth, event.screenHeight) = ScreenSize(e["screen"]);
      r.events.push_back(event);
    }
    r.end = j.at("end");
    return r;
  } catch (const std::exception& e) {
    why = e.what();
    return std::nullopt;
  }
}

// ---- recording

class RunRecorder::Clock final : public engine::Clock {
 public:
  Clock(std::unique_ptr<engine::Clock> inner, RunRecord& record) : inner_(std::move(inner)), record_(record) {}
  float NextFrameSeconds() override {
    // The screen as the first frame finds it, once the renderer and the settings have had their say.
    if (record_.frames.empty()) {
      record_.screenWidth = engine::Screen::width();
      record_.screenHeight = engine::Screen::height();
    }
    const float dt = inner_->NextFrameSeconds();
    record_.frames.push_back(dt);
    return dt;
  }
  void PaceTo(double framesPerSecond) override { inner_->PaceTo(framesPerSecond); }
  void WaitToPresent() override { inner_->WaitToPresent(); }
  void WaitUnseen() override { inner_->WaitUnseen(); }
  void FramePresented() override { inner_->FramePresented(); }

 private:
  std::unique_ptr<engine::Clock> inner_;
  RunRecord& record_;
};

RunRecorder::RunRecorder(std::int64_t seed, std::string scene, std::unique_ptr<engine::Clock> clock) {
  record_.seed = seed;
  record_.scene = std::move(scene);
  engine::Random::Seed(static_cast<std::uint64_t>(seed));
  std::error_code ec;
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(engine::files::DataFolder(), ec))
    if (entry.is_regular_file(ec) && entry.file_size(ec) <= kLargestSave) files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  for (const fs::path& file : files)
    if (const auto text = engine::files::ReadText(file.string()))
      record_.saves.emplace_back(file.filename().string(), *text);
  record_.adFailure =
      engine::stand_ins::kAdFailureNames[static_cast<std::size_t>(engine::stand_ins::CurrentAdFailure())];
  record_.loginFailure =
      engine::stand_ins::kLoginFailureNames[static_cast<std::size_t>(engine::stand_ins::CurrentLoginFailure())];
  engine::Engine& eng = engine::Engine::Get();
  firstFrame_ = eng.clocks().frameCount;
  eng.SetClock(std::make_unique<Clock>(std::move(clock), record_));
  engine::Input::service().SetEventTap([this](const SDL_Event& e) {
    RunRecord::Event event;
    event.frame = engine::Engine::Get().clocks().frameCount - firstFrame_ - 1;
    event.event = e;
    event.screenWidth = engine::Screen::width();
    event.screenHeight = engine::Screen::height();
    record_.events.push_back(event);
  });
}

RunRecorder::~RunRecorder() {
  if (auto* input = engine::Engine::Get().findService<engine::InputService>()) input->SetEventTap({});
}

bool RunRecorder::Finish(const std::string& path) {
  record_.end = StateDump();
  if (engine::files::WriteText(path, record_.ToJson().dump() + "\n")) return true;
  engine::log::Error("The run could not be recorded to '{0}'", path);
  return false;
}

// ---- playing back

json ReplayRun(const RunRecord& record) {
  for (const auto& [name, text] : record.saves) engine::files::WriteText(engine::files::DataPath(name), text);
  engine::stand_ins::SetAdFailure(engine::stand_ins::ParseAdFailure(record.adFailure));
  engine::stand_ins::SetLoginFailure(engine::stand_ins::ParseLoginFailure(record.loginFailure));
  engine::Random::Seed(static_cast<std::uint64_t>(record.seed));
  engine::Engine& eng = engine::Engine::Reset();
  eng.SetClock(std::make_unique<ReplayClock>(record.frames));
  engine::Screen::SetSize(record.screenWidth, record.screenHeight);
  eng.service<engine::SettingsService>().Load();  // the keys the player had moved, as the game loaded them
  if (!eng.LoadSceneNow(record.scene)) return nullptr;
  std::size_t next = 0;
  for (std::int64_t frame = 0; frame < static_cast<std::int64_t>(record.frames.size()); ++frame) {
    for (; next < record.events.size() && record.events[next].frame == frame; ++next) {
      const RunRecord::Event& e = record.events[next];
      if (e.event.type == SDL_WINDOWEVENT && e.screenWidth > 0) engine::Screen::SetSize(e.screenWidth, e.screenHeight);
      engine::Input::Inject(e.event);
    }
    eng.RunFrame();
  }
  return StateDump();
}
