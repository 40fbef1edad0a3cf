// Animation data files. Every assets/anim/*.json may hold clips, controllers, or both:
//
// {
//   "clips": {
//     "knight_run": {
//       "frames": ["knight_run_0", "knight_run_1", {"sprite": "knight_run_2", "duration": 0.2}],
//       "fps": 10,                 // or "frameTime": 0.1; default 12 fps; a frame's own "duration" wins
//       "loop": true,              // default true
//       "length": 0.5,             // only for clips without frames (events only)
//       "events": [{"time": 0.25, "op": "Footstep"},
//                  {"frame": 2, "op": "EnterAttackPhse", "arg": 1}]   // "frame": at that frame's start;
//     }                                                               // "arg": int, float or string
//   },
//   "controllers": {
//     "knight": {
//       "parameters": {"move": "bool", "counter": "int", "hit": "trigger", "hp": {"type": "int", "default": 3}},
//       "entry": "idle",           // default: the first state
//       "states": [
//         {"name": "idle", "clip": "knight_idle", "speed": 1.0,
//          "transitions": [{"to": "run", "when": ["move"]},
//                          {"to": "attack", "when": ["active", "counter == 1"]}]},
//         {"name": "attack", "clip": "knight_attack",
//          "transitions": [{"to": "idle", "exitTime": 1.0}]}
//       ],
//       "anyState": [{"to": "dead", "when": ["dead"]}]
//     }
//   }
// }
//
// Conditions in "when" must all hold: "move" (bool true or trigger set), "!move" (bool false), and for ints
// "counter == 2", "counter != 2", "counter > 1", "counter < 3". "exitTime" (normalized: 1 = end of one pass)
// makes a transition wait for the clip; any-state transitions may set "canTransitionToSelf": true.
#include "engine/anim/animation_library.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/files.h"
#include "engine/log.h"

namespace engine {
namespace {

using json = nlohmann::json;

struct Store {
  std::map<std::string, ClipPtr, std::less<>> clips;
  std::map<std::string, ControllerPtr, std::less<>> controllers;
  bool assetsLoaded = false;
};
Store& store() {
  static auto* s = new Store();
  return *s;
}

// A data error inside one entry; the entry is skipped with this text.
struct BadEntry : std::runtime_error {
  using std::runtime_error::runtime_error;
};

OpArg ParseArg(const json& j) {
  if (j.is_number_integer()) return j.get<int>();
  if (j.is_number_float()) return j.get<float>();
  if (j.is_string()) return j.get<std::string>();
  if (j.is_boolean()) return j.get<bool>() ? 1 : 0;
  if (j.is_null()) return {};
  throw BadEntry("an event's \"arg\" must be a number or a string");
}

std::shared_ptr<AnimationClip> ParseClip(const std::string& name, const json& j) {
  if (!j.is_object()) throw BadEntry("a clip must be an object");
  auto clip = std::make_shared<AnimationClip>();
  clip->name = name;
  clip->loop = j.value("loop", true);
  float frameTime = 1.0f / 12.0f;
  if (j.contains("fps")) {
    const float fps = j.at("fps").get<float>();
    if (fps <= 0.0f) throw BadEntry("\"fps\" must be above 0");
    frameTime = 1.0f / fps;
  }
  if (j.contains("frameTime")) frameTime = j.at("frameTime").get<float>();
  if (frameTime <= 0.0f) throw BadEntry("\"frameTime\" must be above 0");
  for (const json& f : j.value("frames", json::array())) {
    AnimationFrame frame;
    frame.duration = frameTime;
    if (f.is_string()) {
      frame.sprite = f.get<std::string>();
    } else if (f.is_object()) {
      frame.sprite = f.value("sprite", std::string());
      frame.duration = f.value("duration", frameTime);
      if (frame.duration <= 0.0f) throw BadEntry("a frame's \"duration\" must be above 0");
    } else {
      throw BadEntry("a frame must be a sprite name or an object with \"sprite\"");
    }
    clip->frames.push_back(std::move(frame));
  }
  clip->emptyLength = j.value("length", 0.0f);
  const float len = clip->length();
  for (const json& e : j.value("events", json::array())) {
    AnimationEvent ev;
    ev.operation = e.at("op").get<std::string>();
    if (ev.operation.empty()) throw BadEntry("an event needs an \"op\"");
    if (e.contains("frame")) {
      const int frame = e.at("frame").get<int>();
      if (frame < 0 || frame >= static_cast<int>(std::max<std::size_t>(clip->frames.size(), 1)))
        throw BadEntry(fmt::format("event '{}' is on frame {}, which the clip does not have", ev.operation, frame));
      ev.time = clip->FrameStart(frame);
    } else {
      ev.time = e.at("time").get<float>();
    }
    if (ev.time < 0.0f || ev.time > len + 1e-4f)
      throw BadEntry(fmt::format("event '{}' at {}s lies outside the clip (0 to {}s)", ev.operation, ev.time, len));
    ev.time = std::min(ev.time, len);
    if (e.contains("arg")) ev.arg = ParseArg(e.at("arg"));
    clip->events.push_back(std::move(ev));
  }
  clip->SortEvents();
  return clip;
}

std::string Trim(std::string s) {
  auto notSpace = [](unsigned char c) { return !std::isspace(c); };
  s.erase(s.begin(), std::find_if(s.begin(), s.end(), notSpace));
  s.erase(std::find_if(s.rbegin(), s.rend(), notSpace).base(), s.end());
  return s;
}

AnimatorCondition ParseCondition(const std::string& text) {
  AnimatorCondition c;
  static const std::pair<const char*, AnimatorCondition::Mode> kOps[] = {
      {"==", AnimatorCondition::Mode::Equals}, {"!=", AnimatorCondition::Mode::NotEquals},
      {">", AnimatorCondition::Mode::Greater}, {"<", AnimatorCondition::Mode::Less}};
  for (const auto& [op, mode] : kOps) {
    const auto at = text.find(op);
    if (at == std::string::npos) continue;
    c.parameter = Trim(text.substr(0, at));
    c.mode = mode;
    const std::string number = Trim(text.substr(at + std::string(op).size()));
    std::size_t used = 0;
    try {
      c.value = std::stoi(number, &used);
    } catch (const std::exception&) {
      used = 0;
    }
    if (used == 0 || used != number.size() || c.parameter.empty())
      throw BadEntry(fmt::format("condition \"{}\" should read like \"counter == 2\"", text));
    return c;
  }
  std::string name = Trim(text);
  if (!name.empty() && name.front() == '!') {
    c.mode = AnimatorCondition::Mode::IsFalse;
    name = Trim(name.substr(1));
  }
  if (name.empty()) throw BadEntry(fmt::format("condition \"{}\" names no parameter", text));
  c.parameter = name;
  return c;
}

AnimatorTransition ParseTransition(const json& j) {
  AnimatorTransition t;
  t.to = j.at("to").get<std::string>();
  for (const json& w : j.value("when", json::array())) t.conditions.push_back(ParseCondition(w.get<std::string>()));
  if (j.contains("exitTime")) t.exitTime = j.at("exitTime").get<float>();
  t.canTransitionToSelf = j.value("canTransitionToSelf", false);
  return t;
}

std::shared_ptr<AnimatorController> ParseController(const std::string& name, const json& j) {
  if (!j.is_object()) throw BadEntry("a controller must be an object");
  auto c = std::make_shared<AnimatorController>();
  c->name = name;
  const json params = j.value("parameters", json::object());
  for (const auto& [pname, pj] : params.items()) {
    AnimatorParameter p;
    p.name = pname;
    const std::string type = pj.is_object() ? pj.at("type").get<std::string>() : pj.get<std::string>();
    if (type == "bool")
      p.type = ParameterType::Bool;
    else if (type == "int")
      p.type = ParameterType::Int;
    else if (type == "trigger")
      p.type = ParameterType::Trigger;
    else
      throw BadEntry(fmt::format("parameter '{}' has type \"{}\"; use \"bool\", \"int\" or \"trigger\"", pname, type));
    if (pj.is_object() && pj.contains("default")) {
      const json& d = pj.at("default");
      p.defaultValue = d.is_boolean() ? (d.get<bool>() ? 1 : 0) : d.get<int>();
    }
    c->parameters.push_back(std::move(p));
  }
  for (const json& sj : j.at("states")) {
    AnimatorState s;
    s.name = sj.at("name").get<std::string>();
    if (c->FindState(s.name)) throw BadEntry(fmt::format("state '{}' appears twice", s.name));
    s.speed = sj.value("speed", 1.0f);
    if (sj.contains("clip")) {
      const std::string clipName = sj.at("clip").get<std::string>();
      s.clip = AnimationLibrary::FindClip(clipName);
      if (!s.clip) throw BadEntry(fmt::format("state '{}' plays unknown clip '{}'", s.name, clipName));
    }
    for (const json& tj : sj.value("transitions", json::array())) s.transitions.push_back(ParseTransition(tj));
    c->states.push_back(std::move(s));
  }
  for (const json& tj : j.value("anyState", json::array())) c->anyState.push_back(ParseTransition(tj));
  c->defaultState = j.value("entry", std::string());
  const auto problems = c->Validate();
  if (!problems.empty()) throw BadEntry(problems.front());
  return c;
}

// Clips or controllers of one parsed file; returns how many loaded.
template <class Parse, class Add>
int LoadSection(const json& doc, const char* key, std::string_view source, const char* what, Parse parse, Add add) {
  if (!doc.contains(key)) return 0;
  const json& section = doc.at(key);
  if (!section.is_object()) {
    log::Error("{}: \"{}\" must be an object of {}s by name", source, key, what);
    return 0;
  }
  int loaded = 0;
  for (const auto& [name, entry] : section.items()) {
    try {
      add(parse(name, entry));
      ++loaded;
    } catch (const std::exception& e) {
      log::Error("{}: {} '{}' skipped: {}", source, what, name, e.what());
    }
  }
  return loaded;
}

std::optional<json> Parse(std::string_view text, std::string_view source) {
  try {
    json doc = json::parse(text);
    if (!doc.is_object()) {
      log::Error("{}: animation data must be a JSON object", source);
      return std::nullopt;
    }
    return doc;
  } catch (const json::exception& e) {
    log::Error("{}: not valid JSON ({})", source, e.what());
    return std::nullopt;
  }
}

int LoadClips(const json& doc, std::string_view source) {
  return LoadSection(doc, "clips", source, "clip", ParseClip, [](auto c) { AnimationLibrary::AddClip(c); });
}
int LoadControllers(const json& doc, std::string_view source) {
  return LoadSection(doc, "controllers", source, "controller", ParseController,
                     [](auto c) { AnimationLibrary::AddController(c); });
}

}  // namespace

int AnimationLibrary::LoadJson(std::string_view text, std::string_view source) {
  EnsureAssetsLoaded();  // the game's own data first, so what is loaded by hand afterwards wins
  auto doc = Parse(text, source);
  if (!doc) return 0;
  return LoadClips(*doc, source) + LoadControllers(*doc, source);
}

int AnimationLibrary::LoadFile(const std::string& path) {
  auto text = files::ReadText(path);
  if (!text) return 0;
  return LoadJson(*text, path);
}

int AnimationLibrary::LoadDirectory(const std::string& folder) {
  EnsureAssetsLoaded();
  namespace fs = std::filesystem;
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) {
    log::Error("Animation folder '{}' does not exist", folder);
    return 0;
  }
  std::vector<fs::path> paths;
  for (const auto& entry : fs::directory_iterator(folder, ec))
    if (entry.is_regular_file() && entry.path().extension() == ".json") paths.push_back(entry.path());
  std::sort(paths.begin(), paths.end());
  std::vector<std::pair<std::string, json>> docs;
  for (const auto& p : paths)
    if (auto text = files::ReadText(p.string()))
      if (auto doc = Parse(*text, p.string())) docs.emplace_back(p.string(), std::move(*doc));
  int loaded = 0;
  for (const auto& [source, doc] : docs) loaded += LoadClips(doc, source);
  for (const auto& [source, doc] : docs) loaded += LoadControllers(doc, source);
  return loaded;
}

void AnimationLibrary::EnsureAssetsLoaded() {
  if (store().assetsLoaded) return;  // also stops the LoadDirectory below from coming back here
  store().assetsLoaded = true;
  const std::string folder = files::AssetPath("anim");
  std::error_code ec;
  if (std::filesystem::is_directory(folder, ec)) LoadDirectory(folder);
}

void AnimationLibrary::AddClip(ClipPtr clip) {
  EnsureAssetsLoaded();
  if (clip) store().clips[clip->name] = std::move(clip);
}

void AnimationLibrary::AddController(ControllerPtr controller) {
  EnsureAssetsLoaded();
  if (controller) store().controllers[controller->name] = std::move(controller);
}

ClipPtr AnimationLibrary::FindClip(std::string_view name) {
  EnsureAssetsLoaded();
  auto it = store().clips.find(name);
  return it == store().clips.end() ? nullptr : it->second;
}

ControllerPtr AnimationLibrary::FindController(std::string_view name) {
  EnsureAssetsLoaded();
  auto it = store().controllers.find(name);
  return it == store().controllers.end() ? nullptr : it->second;
}

std::vector<std::string> AnimationLibrary::ClipNames() {
  EnsureAssetsLoaded();
  std::vector<std::string> out;
  for (const auto& [n, c] : store().clips) out.push_back(n);
  return out;
}

std::vector<std::string> AnimationLibrary::ControllerNames() {
  EnsureAssetsLoaded();
  std::vector<std::string> out;
  for (const auto& [n, c] : store().controllers) out.push_back(n);
  return out;
}

}  // namespace engine
