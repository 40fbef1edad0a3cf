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

#include <cmath>
#include <limits>
#include <optional>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "engine/data/files.h"
#include "engine/data/json_record.h"
#include "engine/base/log.h"

namespace engine {
namespace {

using json = nlohmann::json;
namespace json_values = engine::json;

}  // namespace

// The named clips and controllers, which is also what Snapshot copies and Restore puts back.
// std::less<> lets the Find methods search by string_view without building a string.
struct AnimationLibrary::Entries {
  std::map<std::string, ClipPtr, std::less<>> clips;
  std::map<std::string, ControllerPtr, std::less<>> controllers;
};

namespace {

// assetsLoaded stands outside Entries, so Restore swaps the contents without changing whether the
// asset folder counts as read.
struct Store : AnimationLibrary::Entries {
  bool assetsLoaded = false;
};
Store& store() {
  // Built on first use and never deleted, so it can still be used while other static objects are
  // being destroyed at exit.
  static auto* s = new Store();
  return *s;
}

// A data error inside one entry; the entry is skipped with this text.
struct BadEntry : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Clip times and speeds beyond these are typing errors; they would only make the animator's arithmetic overflow.
constexpr float kLongestTime = 3600.0f;
// Bounds a state's speed in both directions, and also "fps", so a frame timed by "fps" lasts at
// least 0.001 s.
constexpr float kFastestSpeed = 1000.0f;

// The number under `key` (`fallback` when absent), refused unless it lies in [lo, hi].
template <class T>
T NumberAt(const json& j, const char* key, T fallback, T lo, T hi) {
  const auto it = j.find(key);
  // The fallback is returned without a range check; a caller that computes its fallback has to
  // check the result itself, as ParseClip does for the frame time.
  if (it == j.end()) return fallback;
  if (const std::optional<T> n = json_values::Number<T>(*it, lo, hi)) return *n;
  throw BadEntry(
      fmt::format("\"{}\" must be a {} from {} to {}", key, std::is_integral_v<T> ? "whole number" : "number", lo, hi));
}

// There is no fallback: a missing key is an error too, so callers test contains() first where the
// key is optional.
template <class T>
T StringAt(const json& j, const char* key) {
  const auto it = j.find(key);
  if (it == j.end() || !it->is_string()) throw BadEntry(fmt::format("\"{}\" must be a string", key));
  return it->get<T>();
}

bool FlagAt(const json& j, const char* key, bool fallback) {
  const auto it = j.find(key);
  if (it == j.end()) return fallback;
  if (!it->is_boolean()) throw BadEntry(fmt::format("\"{}\" must be true or false", key));
  return it->get<bool>();
}

// The list under `key` (empty when absent).
const json& ListAt(const json& j, const char* key) {
  // Static because the function returns a reference, which must outlive the call.
  static const json kNone = json::array();
  const auto it = j.find(key);
  if (it == j.end()) return kNone;
  if (!it->is_array()) throw BadEntry(fmt::format("\"{}\" must be a list", key));
  return *it;
}

// The JSON spelling decides the type the operation receives: 1 arrives as an int, 1.0 as a float,
// and true as the int 1. A null gives an empty argument, the same as leaving "arg" out.
OpArg ParseArg(const json& j) {
  if (j.is_number_integer()) {
    if (const auto n = json_values::Number<int>(j, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()))
      return *n;
    throw BadEntry("an event's \"arg\" is too large a whole number");
  }
  if (j.is_number_float()) {
    if (const auto n =
            json_values::Number<float>(j, std::numeric_limits<float>::lowest(), std::numeric_limits<float>::max()))
      return *n;
    throw BadEntry("an event's \"arg\" is too large a number");
  }
  if (j.is_string()) return j.get<std::string>();
  if (j.is_boolean()) return j.get<bool>() ? 1 : 0;
  if (j.is_null()) return {};
  throw BadEntry("an event's \"arg\" must be a number or a string");
}

// Builds a clip or throws BadEntry, so a half-read clip never reaches the library. The order
// matters: the frames and "length" must be in place before the events, whose times are checked
// against the clip's length and may be taken from a frame's start.
std::shared_ptr<AnimationClip> ParseClip(const std::string& name, const json& j) {
  if (!j.is_object()) throw BadEntry("a clip must be an object");
  auto clip = std::make_shared<AnimationClip>();
  clip->name = name;
  clip->loop = FlagAt(j, "loop", true);
  float frameTime = 1.0f / 12.0f;
  if (j.contains("fps")) {
    // The range is left open downwards so that 0 and negative values get the clearer message on
    // the next line.
    const float fps = NumberAt(j, "fps", 12.0f, std::numeric_limits<float>::lowest(), kFastestSpeed);
    if (fps <= 0.0f) throw BadEntry("\"fps\" must be above 0");
    frameTime = 1.0f / fps;
  }
  // The value from "fps" serves as the fallback here, so "frameTime" wins when both are given.
  frameTime = NumberAt(j, "frameTime", frameTime, std::numeric_limits<float>::lowest(), kLongestTime);
  if (frameTime <= 0.0f) throw BadEntry("\"frameTime\" must be above 0");
  // Catches a very small "fps", whose result came through as an unchecked fallback: 0.0001 fps
  // would make a frame last 10000 s.
  if (frameTime > kLongestTime) throw BadEntry(fmt::format("a frame lasts longer than {}s", kLongestTime));
  const json& frames = ListAt(j, "frames");
  if (frames.size() > json_values::kMaxListLength) throw BadEntry("\"frames\" holds more frames than any clip can");
  for (const json& f : frames) {
    AnimationFrame frame;
    frame.duration = frameTime;
    if (f.is_string()) {
      frame.sprite = f.get<std::string>();
    } else if (f.is_object()) {
      if (f.contains("sprite")) frame.sprite = StringAt<std::string>(f, "sprite");
      frame.duration = NumberAt(f, "duration", frameTime, std::numeric_limits<float>::lowest(), kLongestTime);
      if (frame.duration <= 0.0f) throw BadEntry("a frame's \"duration\" must be above 0");
    } else {
      throw BadEntry("a frame must be a sprite name or an object with \"sprite\"");
    }
    clip->frames.push_back(std::move(frame));
  }
  clip->emptyLength = NumberAt(j, "length", 0.0f, 0.0f, kLongestTime);
  // Each frame may be within the limit and the sum still beyond it: two frames of 2000 s make 4000
  // s, over the 3600 allowed.
  const float len = clip->length();
  if (!std::isfinite(len) || len > kLongestTime)
    throw BadEntry(fmt::format("the clip lasts longer than {}s", kLongestTime));
  const json& events = ListAt(j, "events");
  if (events.size() > json_values::kMaxListLength) throw BadEntry("\"events\" holds more events than any clip can");
  for (const json& e : events) {
    if (!e.is_object()) throw BadEntry("an event must be an object with an \"op\"");
    AnimationEvent ev;
    ev.operation = e.contains("op") ? StringAt<std::string>(e, "op") : std::string();
    if (ev.operation.empty()) throw BadEntry("an event needs an \"op\"");
    if (e.contains("frame")) {
      const int frame = NumberAt(e, "frame", 0, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
      // The maximum with 1 lets a clip without frames place an event on frame 0.
      if (frame < 0 || frame >= static_cast<int>(std::max<std::size_t>(clip->frames.size(), 1)))
        throw BadEntry(fmt::format("event '{}' is on frame {}, which the clip does not have", ev.operation, frame));
      ev.time = clip->FrameStart(frame);
    } else {
      if (!e.contains("time")) throw BadEntry(fmt::format("event '{}' needs a \"time\" or a \"frame\"", ev.operation));
      ev.time = NumberAt(e, "time", 0.0f, std::numeric_limits<float>::lowest(), std::numeric_limits<float>::max());
    }
    // The small tolerance is for rounding: the summed frame durations can come out a little below
    // the length written in the file. The time is then pulled back to len, so no event lies past
    // the end.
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
  // Takes an unsigned char because std::isspace is undefined for negative values, which a plain
  // char can hold for non-ASCII text.
  auto notSpace = [](unsigned char c) { return !std::isspace(c); };
  s.erase(s.begin(), std::find_if(s.begin(), s.end(), notSpace));
  s.erase(std::find_if(s.rbegin(), s.rend(), notSpace).base(), s.end());
  return s;
}

// Looks for a comparison first and otherwise reads the text as a flag name. "counter == 2" splits
// at the operator into the parameter "counter" and the number "2", with the blanks trimmed off.
AnimatorCondition ParseCondition(const std::string& text) {
  AnimatorCondition c;
  static const std::pair<const char*, AnimatorCondition::Mode> kOps[] = {{"==", AnimatorCondition::Mode::Equals},
                                                                         {"!=", AnimatorCondition::Mode::NotEquals},
                                                                         {">", AnimatorCondition::Mode::Greater},
                                                                         {"<", AnimatorCondition::Mode::Less}};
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
    // stoi stops at the first character it cannot use, so the count must match the whole text:
    // "2x" uses 1 of 2 characters and is refused. "counter >= 2" fails as well, since it splits at
    // ">" and leaves "= 2".
    if (used == 0 || used != number.size() || c.parameter.empty())
      throw BadEntry(fmt::format("condition \"{}\" should read like \"counter == 2\"", text));
    return c;
  }
  std::string name = Trim(text);
  if (!name.empty() && name.front() == '!') {
    c.mode = AnimatorCondition::Mode::IsFalse;
    // Trimmed again so that "! move" reads the same as "!move".
    name = Trim(name.substr(1));
  }
  if (name.empty()) throw BadEntry(fmt::format("condition \"{}\" names no parameter", text));
  c.parameter = name;
  return c;
}

AnimatorTransition ParseTransition(const json& j) {
  if (!j.is_object()) throw BadEntry("a transition must be an object with \"to\"");
  AnimatorTransition t;
  t.to = StringAt<std::string>(j, "to");
  for (const json& w : ListAt(j, "when")) {
    if (!w.is_string()) throw BadEntry("a condition in \"when\" must be a string");
    t.conditions.push_back(ParseCondition(w.get<std::string>()));
  }
  // Set only when the key is there, so a transition without "exitTime" keeps the field's default
  // and is not confused with one that asks for 0.
  if (j.contains("exitTime")) t.exitTime = NumberAt(j, "exitTime", 0.0f, 0.0f, kLongestTime);
  t.canTransitionToSelf = FlagAt(j, "canTransitionToSelf", false);
  return t;
}

// Builds a controller or throws BadEntry. The clips its states name must already be in the
// library, since they are looked up here and not when the controller is played.
std::shared_ptr<AnimatorController> ParseController(const std::string& name, const json& j) {
  if (!j.is_object()) throw BadEntry("a controller must be an object");
  auto c = std::make_shared<AnimatorController>();
  c->name = name;
  const auto paramsAt = j.find("parameters");
  const json params = paramsAt == j.end() ? json::object() : *paramsAt;
  if (!params.is_object()) throw BadEntry("\"parameters\" must be an object of types by name");
  for (const auto& [pname, pj] : params.items()) {
    AnimatorParameter p;
    p.name = pname;
    if (!pj.is_string() && !pj.is_object())
      throw BadEntry(fmt::format("parameter '{}' must be a type name or an object with \"type\"", pname));
    const std::string type = pj.is_object() ? StringAt<std::string>(pj, "type") : pj.get<std::string>();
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
      // Defaults are stored as an int whatever the parameter's type, so true becomes 1 and false
      // 0.
      p.defaultValue =
          d.is_boolean() ? (d.get<bool>() ? 1 : 0)
                         : NumberAt(pj, "default", 0, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    }
    c->parameters.push_back(std::move(p));
  }
  if (!j.contains("states")) throw BadEntry("a controller needs \"states\"");
  const json& states = ListAt(j, "states");
  if (states.size() > json_values::kMaxListLength)
    throw BadEntry("\"states\" holds more states than any controller can");
  for (const json& sj : states) {
    if (!sj.is_object()) throw BadEntry("a state must be an object with a \"name\"");
    AnimatorState s;
    s.name = StringAt<std::string>(sj, "name");
    // Transitions refer to states by name, so a name may stand for only one state.
    if (c->FindState(s.name)) throw BadEntry(fmt::format("state '{}' appears twice", s.name));
    s.speed = NumberAt(sj, "speed", 1.0f, -kFastestSpeed, kFastestSpeed);
    if (sj.contains("clip")) {
      const std::string clipName = StringAt<std::string>(sj, "clip");
      // The state keeps the clip itself, not its name. Adding another clip under that name later
      // does not change controllers that are already built.
      s.clip = AnimationLibrary::FindClip(clipName);
      if (!s.clip) throw BadEntry(fmt::format("state '{}' plays unknown clip '{}'", s.name, clipName));
    }
    for (const json& tj : ListAt(sj, "transitions")) s.transitions.push_back(ParseTransition(tj));
    c->states.push_back(std::move(s));
  }
  for (const json& tj : ListAt(j, "anyState")) c->anyState.push_back(ParseTransition(tj));
  if (j.contains("entry")) c->defaultState = StringAt<std::string>(j, "entry");
  // Runs last, when the states, the transitions and the entry are all filled in; a transition may
  // name a state further down the list. Only the first problem found is reported.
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
    // The try block surrounds a single entry, so a bad one is logged and skipped while the rest of
    // the section still loads. Catching std::exception also covers errors thrown by the JSON
    // library itself.
    try {
      add(parse(name, entry));
      ++loaded;
    } catch (const std::exception& e) {
      log::Error("{}: {} '{}' skipped: {}", source, what, name, e.what());
    }
  }
  return loaded;
}

// Returns nothing both for text that does not parse and for a document that is not an object, so
// the callers can look up sections without checking again.
std::optional<json> Parse(std::string_view text, std::string_view source) {
  json doc;
  if (!json_values::Parse(text, source, doc)) return std::nullopt;
  if (!doc.is_object()) {
    log::Error("{}: animation data must be a JSON object", source);
    return std::nullopt;
  }
  return doc;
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

// A file that cannot be read counts as 0 entries loaded, the same result as a file with nothing
// usable in it.
int AnimationLibrary::LoadFile(const std::string& path) {
  auto text = files::ReadText(path);
  if (!text) return 0;
  return LoadJson(*text, path);
}

// Loads the .json files directly inside the folder, without going into subfolders, and returns the
// number of clips and controllers that loaded.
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
  // Directory order is unspecified; sorting makes the result repeatable. When a.json and b.json
  // both define a clip of the same name, b.json is loaded later and wins.
  std::sort(paths.begin(), paths.end());
  std::vector<std::pair<std::string, nlohmann::json>> docs;
  for (const auto& p : paths)
    if (auto text = files::ReadText(p.string()))
      if (auto doc = Parse(*text, p.string())) docs.emplace_back(p.string(), std::move(*doc));
  int loaded = 0;
  // All clips of all files go in before the first controller, because ParseController refuses a
  // clip it cannot find. This lets a controller in a.json use a clip from z.json.
  for (const auto& [source, doc] : docs) loaded += LoadClips(doc, source);
  for (const auto& [source, doc] : docs) loaded += LoadControllers(doc, source);
  return loaded;
}

void AnimationLibrary::EnsureAssetsLoaded() {
  if (store().assetsLoaded) return;  // also stops the LoadDirectory below from coming back here
  store().assetsLoaded = true;
  const std::string folder = files::AssetPath("anim");
  std::error_code ec;
  // Checked here so that a game without this folder starts quietly instead of logging
  // LoadDirectory's error. The flag is already set, so a folder that appears later is not picked
  // up.
  if (std::filesystem::is_directory(folder, ec)) LoadDirectory(folder);
}

void AnimationLibrary::AddClip(ClipPtr clip) {
  // Loading the assets first matters: if they came later, an asset of the same name would
  // overwrite the clip added here. An existing entry of that name is replaced, and a null clip is
  // ignored.
  EnsureAssetsLoaded();
  if (clip) store().clips[clip->name] = std::move(clip);
}

void AnimationLibrary::AddController(ControllerPtr controller) {
  EnsureAssetsLoaded();
  if (controller) store().controllers[controller->name] = std::move(controller);
}

// Returns null for an unknown name. The caller shares ownership, so the clip stays valid even if
// its entry is replaced afterwards.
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

// The names come out sorted, as the map keeps its keys in order.
std::vector<std::string> AnimationLibrary::ClipNames() {
  EnsureAssetsLoaded();
  std::vector<std::string> out;
  for (const auto& [n, c] : store().clips) out.push_back(n);
  return out;
}

// Copies the two maps but shares the clips and controllers in them. Later additions to the library
// do not show up in the copy.
std::shared_ptr<const AnimationLibrary::Entries> AnimationLibrary::Snapshot() {
  EnsureAssetsLoaded();
  return std::make_shared<const Entries>(static_cast<const Entries&>(store()));
}

// Replaces both maps as a whole, so entries added since the snapshot are gone afterwards.
void AnimationLibrary::Restore(const Entries& entries) { static_cast<Entries&>(store()) = entries; }

std::vector<std::string> AnimationLibrary::ControllerNames() {
  EnsureAssetsLoaded();
  std::vector<std::string> out;
  for (const auto& [n, c] : store().controllers) out.push_back(n);
  return out;
}

}  // namespace engine
