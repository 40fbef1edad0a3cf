#include "app/run_record.h"

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "content/state_dump.h"
#include "engine/api.h"
#include "engine/files.h"
#include "engine/input/input.h"
#include "engine/log.h"
#include "engine/platform/stand_in_settings.h"
#include "engine/random.h"
#include "engine/screen.h"
#include "engine/settings.h"

namespace {

using json = nlohmann::ordered_json;
namespace fs = std::filesystem;

// Save files are small; anything larger in the data folder is not the game's.
constexpr std::uintmax_t kLargestSave = 1 << 20;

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

SDL_Event EventFromJson(const json& j) {
  SDL_Event e;
  std::memset(&e, 0, sizeof e);
  const std::string type = j.at("type").get<std::string>();
  if (type == "key") {
    const bool down = j.at("down").get<bool>();
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = j.at("key").get<SDL_Keycode>();
    e.key.keysym.scancode = static_cast<SDL_Scancode>(j.at("scancode").get<int>());
    e.key.keysym.mod = j.at("mod").get<Uint16>();
    e.key.repeat = j.at("repeat").get<Uint8>();
  } else if (type == "mouseButton") {
    const bool down = j.at("down").get<bool>();
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.button = j.at("button").get<Uint8>();
    e.button.clicks = j.at("clicks").get<Uint8>();
    e.button.x = j.at("x").get<Sint32>();
    e.button.y = j.at("y").get<Sint32>();
    e.button.which = j.at("which").get<Uint32>();
  } else if (type == "mouseMotion") {
    e.type = SDL_MOUSEMOTION;
    e.motion.x = j.at("x").get<Sint32>();
    e.motion.y = j.at("y").get<Sint32>();
    e.motion.xrel = j.at("xrel").get<Sint32>();
    e.motion.yrel = j.at("yrel").get<Sint32>();
    e.motion.state = j.at("state").get<Uint32>();
    e.motion.which = j.at("which").get<Uint32>();
  } else if (type == "mouseWheel") {
    e.type = SDL_MOUSEWHEEL;
    e.wheel.x = j.at("x").get<Sint32>();
    e.wheel.y = j.at("y").get<Sint32>();
    e.wheel.which = j.at("which").get<Uint32>();
  } else if (type == "finger") {
    e.type = j.at("sdlType").get<Uint32>();
    if (e.type != SDL_FINGERDOWN && e.type != SDL_FINGERUP && e.type != SDL_FINGERMOTION)
      throw std::invalid_argument("a finger event of another kind");
    e.tfinger.touchId = j.at("touch").get<SDL_TouchID>();
    e.tfinger.fingerId = j.at("finger").get<SDL_FingerID>();
    e.tfinger.x = j.at("x").get<float>();
    e.tfinger.y = j.at("y").get<float>();
    e.tfinger.dx = j.at("dx").get<float>();
    e.tfinger.dy = j.at("dy").get<float>();
    e.tfinger.pressure = j.at("pressure").get<float>();
  } else if (type == "padAxis") {
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.axis = j.at("axis").get<Uint8>();
    e.caxis.value = j.at("value").get<Sint16>();
    e.caxis.which = j.at("which").get<SDL_JoystickID>();
  } else if (type == "padButton") {
    const bool down = j.at("down").get<bool>();
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.cbutton.button = j.at("button").get<Uint8>();
    e.cbutton.which = j.at("which").get<SDL_JoystickID>();
  } else if (type == "padDevice") {
    e.type = j.at("added").get<bool>() ? SDL_CONTROLLERDEVICEADDED : SDL_CONTROLLERDEVICEREMOVED;
    e.cdevice.which = j.at("which").get<Sint32>();
  } else if (type == "app") {
    e.type = j.at("sdlType").get<Uint32>();
    if (e.type != SDL_APP_WILLENTERBACKGROUND && e.type != SDL_APP_DIDENTERBACKGROUND &&
        e.type != SDL_APP_WILLENTERFOREGROUND && e.type != SDL_APP_DIDENTERFOREGROUND)
      throw std::invalid_argument("an app event of another kind");
  } else if (type == "window") {
    e.type = SDL_WINDOWEVENT;
    e.window.event = j.at("event").get<Uint8>();
    e.window.data1 = j.at("data1").get<Sint32>();
    e.window.data2 = j.at("data2").get<Sint32>();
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
    const json j = json::parse(text);
    RunRecord r;
    r.seed = j.at("seed").get<std::int64_t>();
    r.scene = j.at("scene").get<std::string>();
    r.screenWidth = j.at("screen").at(0).get<int>();
    r.screenHeight = j.at("screen").at(1).get<int>();
    r.adFailure = j.value("adFailure", std::string("none"));
    r.loginFailure = j.value("loginFailure", std::string("none"));
    if (!engine::stand_ins::ParseAdFailure(r.adFailure) || !engine::stand_ins::ParseLoginFailure(r.loginFailure))
      throw std::invalid_argument("an unknown stand-in failure");
    for (const auto& [name, saved] : j.at("saves").items()) {
      if (fs::path(name).filename().string() != name || name == "." || name == "..")
        throw std::invalid_argument("a save named \"" + name + "\" would land outside the data folder");
      r.saves.emplace_back(name, saved.get<std::string>());
    }
    r.frames = j.at("frames").get<std::vector<float>>();
    for (const auto& e : j.at("events")) {
      Event event;
      event.frame = e.at("frame").get<std::int64_t>();
      if (event.frame < 0 || event.frame >= static_cast<std::int64_t>(r.frames.size()))
        throw std::invalid_argument("an event after the last frame");
      event.event = EventFromJson(e);
      if (e.contains("screen")) {
        event.screenWidth = e["screen"].at(0).get<int>();
        event.screenHeight = e["screen"].at(1).get<int>();
      }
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
