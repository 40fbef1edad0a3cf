/*
 * Records a played run as JSON and plays it back to compare the end states. RunRecorder seeds the
 * generator, copies the save files, wraps the engine's clock to note each frame's length and taps
 * the input to note each event with its frame; Finish adds the final state and writes the file.
 * RunRecord::FromJson checks such a file and rebuilds the record, and ReplayRun restores the
 * starting conditions and feeds the events back frame by frame. Both directions go through the
 * table kEventKinds, so what is written and what is read stay in step.
 */
#include "app/run_record.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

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

// Every number of a record goes through here: a value outside what its field holds (a seed of 1e300, a repeat
// count of 1.8e19) is refused with the field's name before any conversion sees it.
template <class T>
T NumValue(const json& value, std::string_view name, T lo = std::numeric_limits<T>::lowest(),
           T hi = std::numeric_limits<T>::max()) {
  // An empty result means that the value is no number or lies outside lo to hi. The copy turns the
  // ordered JSON used here into the plain type that is passed on.
  if (const std::optional<T> n = engine::json::Number<T>(nlohmann::json(value), lo, hi)) return *n;
  throw std::invalid_argument(fmt::format("\"{}\" must be a number from {} to {}", name, lo, hi));
}

// A missing key and a bad value get different messages. Without explicit limits the range is that
// of T, so a Uint8 field such as "repeat" takes 0 to 255 and refuses 256.
template <class T>
T Num(const json& j, const char* key, T lo = std::numeric_limits<T>::lowest(), T hi = std::numeric_limits<T>::max()) {
  const auto it = j.find(key);
  if (it == j.end()) throw std::invalid_argument(fmt::format("\"{}\" is missing", key));
  return NumValue<T>(*it, key, lo, hi);
}

// A window's size as the record gives it, [width, height].
std::pair<int, int> ScreenSize(const json& j) {
  // Each side must be at least 1, so a window of no size is refused as well as a list of the wrong
  // length.
  if (!j.is_array() || j.size() != 2) throw std::invalid_argument("\"screen\" must be [width, height]");
  return {NumValue<int>(j[0], "screen[0]", 1, kLargestScreen), NumValue<int>(j[1], "screen[1]", 1, kLargestScreen)};
}

// Where each number of an event lives in SDL's event, by its key in the record.
using Place = std::variant<Sint16*, Uint16*, Sint32*, Uint32*, Sint64*, Uint8*, float*, SDL_Scancode*>;
using Fields = std::vector<std::pair<const char*, Place>>;

// The numbers of each kind, in the record's order.
Fields KeyFields(SDL_Event& e) {
  // The pointers lead into the event that was passed in, so the list may only be used while that
  // event lives. The same list serves for writing and for reading, and its keys are the names in
  // the file: renaming one makes older records unreadable.
  return {{"key", &e.key.keysym.sym},
          {"scancode", &e.key.keysym.scancode},
          {"mod", &e.key.keysym.mod},
          {"repeat", &e.key.repeat}};
}
Fields MouseButtonFields(SDL_Event& e) {
  return {{"button", &e.button.button},
          {"clicks", &e.button.clicks},
          {"x", &e.button.x},
          {"y", &e.button.y},
          {"which", &e.button.which}};
}
// As in the other lists, the window's id and the timestamp are not included; they come back as
// zero in a replay.
Fields MouseMotionFields(SDL_Event& e) {
  return {{"x", &e.motion.x},       {"y", &e.motion.y},         {"xrel", &e.motion.xrel},
          {"yrel", &e.motion.yrel}, {"state", &e.motion.state}, {"which", &e.motion.which}};
}
Fields MouseWheelFields(SDL_Event& e) { return {{"x", &e.wheel.x}, {"y", &e.wheel.y}, {"which", &e.wheel.which}}; }
// SDL gives finger positions as fractions of the window, from 0 to 1, so they are floats here
// while the mouse has whole pixels. The two ids are 64 bits wide.
Fields FingerFields(SDL_Event& e) {
  return {{"touch", &e.tfinger.touchId},
          {"finger", &e.tfinger.fingerId},
          {"x", &e.tfinger.x},
          {"y", &e.tfinger.y},
          {"dx", &e.tfinger.dx},
          {"dy", &e.tfinger.dy},
          {"pressure", &e.tfinger.pressure}};
}
Fields PadAxisFields(SDL_Event& e) {
  return {{"axis", &e.caxis.axis}, {"value", &e.caxis.value}, {"which", &e.caxis.which}};
}
Fields PadButtonFields(SDL_Event& e) { return {{"button", &e.cbutton.button}, {"which", &e.cbutton.which}}; }
// SDL puts a device index in `which` when a controller is added and an instance id when it is
// removed; the number is stored as it is, and "added" tells which one it was.
Fields PadDeviceFields(SDL_Event& e) { return {{"which", &e.cdevice.which}}; }
// Stands in the table for kinds without numbers, because the field function is called without a
// null check.
Fields NoFields(SDL_Event&) { return {}; }
// Holds the window event's own numbers; the screen size that goes with it is stored beside them by
// ToJson.
Fields WindowFields(SDL_Event& e) {
  return {{"event", &e.window.event}, {"data1", &e.window.data1}, {"data2", &e.window.data2}};
}

// Where a pressed or released kind keeps its state.
Uint8* KeyState(SDL_Event& e) { return &e.key.state; }
Uint8* MouseButtonState(SDL_Event& e) { return &e.button.state; }
Uint8* PadButtonState(SDL_Event& e) { return &e.cbutton.state; }

// One kind of event in a record. SDL's event type comes from the kind alone, from a true or false under `pick`
// ("down", "added": the first or the second of its types), or from the number under "sdlType" (one of its types).
struct EventKind {
  const char* type;  // the record's "type"
  const char* pick;  // nullptr, "down", "added" or "sdlType"
  // Kinds with fewer than four types leave the rest at zero, which OfKind therefore never accepts
  // as a match.
  std::array<Uint32, 4> sdlTypes;
  Fields (*fields)(SDL_Event& e);
  // Null for kinds whose event carries no pressed or released byte, even if they choose between
  // two types, as "padDevice" does.
  Uint8* (*state)(SDL_Event& e);  // "down" kinds
  const char* otherKind;          // "sdlType" kinds: the refusal of a type not theirs
};

// The order inside sdlTypes matters for the "down" and "added" rows: the first type is written as
// true and the second as false, so {SDL_KEYDOWN, SDL_KEYUP} makes "down": true a key press. A new
// kind of event needs a row here and a function that lists its fields.
const EventKind kEventKinds[] = {
    {"key", "down", {SDL_KEYDOWN, SDL_KEYUP}, KeyFields, KeyState, nullptr},
    {"mouseButton", "down", {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}, MouseButtonFields, MouseButtonState, nullptr},
    {"mouseMotion", nullptr, {SDL_MOUSEMOTION}, MouseMotionFields, nullptr, nullptr},
    {"mouseWheel", nullptr, {SDL_MOUSEWHEEL}, MouseWheelFields, nullptr, nullptr},
    {"finger",
     "sdlType",
     {SDL_FINGERDOWN, SDL_FINGERUP, SDL_FINGERMOTION},
     FingerFields,
     nullptr,
     "a finger event of another kind"},
    {"padAxis", nullptr, {SDL_CONTROLLERAXISMOTION}, PadAxisFields, nullptr, nullptr},
    {"padButton", "down", {SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLERBUTTONUP}, PadButtonFields, PadButtonState, nullptr},
    {"padDevice", "added", {SDL_CONTROLLERDEVICEADDED, SDL_CONTROLLERDEVICEREMOVED}, PadDeviceFields, nullptr, nullptr},
    {"app",
     "sdlType",
     {SDL_APP_WILLENTERBACKGROUND, SDL_APP_DIDENTERBACKGROUND, SDL_APP_WILLENTERFOREGROUND, SDL_APP_DIDENTERFOREGROUND},
     NoFields,
     nullptr,
     "an app event of another kind"},
    {"window", nullptr, {SDL_WINDOWEVENT}, WindowFields, nullptr, nullptr},
};

// The null test has to come first, as a string_view cannot be made from a null pointer. The view
// then compares the text and not the addresses.
bool TypedBySdl(const EventKind& kind) { return kind.pick && std::string_view(kind.pick) == "sdlType"; }

// Without the test for 0, an event of type 0 would match the zero padding of the first row and be
// recorded as a key.
bool OfKind(const EventKind& kind, Uint32 sdlType) {
  return sdlType != 0 && std::find(kind.sdlTypes.begin(), kind.sdlTypes.end(), sdlType) != kind.sdlTypes.end();
}

// Gives null for an event whose type is in no row, and ToJson leaves such events out of the file.
json EventJson(const SDL_Event& e) {
  const auto kind = std::find_if(std::begin(kEventKinds), std::end(kEventKinds),
                                 [&](const EventKind& k) { return OfKind(k, e.type); });
  if (kind == std::end(kEventKinds)) return nullptr;  // nothing the game reads
  json j = {{"type", kind->type}};
  if (TypedBySdl(*kind))
    j["sdlType"] = e.type;
  else if (kind->pick)
    j[kind->pick] = e.type == kind->sdlTypes[0];
  // The field functions need an event they may point into for writing, and this one is const, so
  // the pointers lead into a copy that lives until the loop is done.
  SDL_Event copy = e;
  for (const auto& [key, place] : kind->fields(copy)) {
    const char* name = key;  // a binding cannot be captured on every compiler we build with
    std::visit([&](auto* field) { j[name] = *field; }, place);
  }
  return j;
}

// The reverse of EventJson. It throws on anything it cannot accept, including a missing "type",
// and leaves it to FromJson to turn that into a message.
SDL_Event EventFromJson(const json& j) {
  SDL_Event e;
  // Clears the whole union, so fields that the record does not carry are zero and not leftovers of
  // the stack.
  std::memset(&e, 0, sizeof e);
  const std::string type = j.at("type").get<std::string>();
  const auto kind =
      std::find_if(std::begin(kEventKinds), std::end(kEventKinds), [&](const EventKind& k) { return type == k.type; });
  if (kind == std::end(kEventKinds)) throw std::invalid_argument("an event of unknown type \"" + type + "\"");
  if (!kind->pick) {
    e.type = kind->sdlTypes[0];
  } else if (TypedBySdl(*kind)) {
    // Fitting a Uint32 is not enough: the type must also belong to this kind. A "finger" entry
    // with the type of a key event would otherwise fill the finger's fields and then be read as a
    // key.
    e.type = Num<Uint32>(j, "sdlType");
    if (!OfKind(*kind, e.type)) throw std::invalid_argument(kind->otherKind);
  } else {
    const bool first = j.at(kind->pick).get<bool>();
    e.type = first ? kind->sdlTypes[0] : kind->sdlTypes[1];
    // SDL states a press twice, in the type and in the state byte, while the record holds only the
    // one boolean, so the byte is filled in from it.
    if (kind->state) *kind->state(e) = first ? SDL_PRESSED : SDL_RELEASED;
  }
  for (const auto& [key, place] : kind->fields(e)) {
    const char* name = key;
    // The visitor is built once for each pointer type in Place, so T is the field's own type and
    // Num checks the value against exactly that range. Scancodes are an enum and are read as an
    // int below SDL_NUM_SCANCODES, which keeps them usable as an index into SDL's key state array.
    std::visit(
        [&](auto* field) {
          using T = std::remove_pointer_t<decltype(field)>;
          if constexpr (std::is_same_v<T, SDL_Scancode>)
            *field = static_cast<SDL_Scancode>(Num<int>(j, name, 0, SDL_NUM_SCANCODES - 1));
          else
            *field = Num<T>(j, name);
        },
        place);
  }
  return e;
}

/// Plays back the recorded frame lengths, then repeats the last.
class ReplayClock final : public engine::Clock {
 public:
  // Keeps a reference and no copy: the record given to ReplayRun must stay alive for as long as
  // the engine may ask this clock for a frame.
  explicit ReplayClock(const std::vector<float>& frames) : frames_(frames) {}
  float NextFrameSeconds() override {
    // An empty list is answered first because size() - 1 would wrap around below. Otherwise only
    // the index is capped: with two lengths the third call and all later ones return the second.
    if (frames_.empty()) return 1.0f / 60.0f;
    return frames_[std::min(next_++, frames_.size() - 1)];
  }

 private:
  const std::vector<float>& frames_;
  std::size_t next_ = 0;
};

}  // namespace

// Keys keep the order in which they are inserted, so equal records give equal text. Events without
// a JSON form are skipped.
json RunRecord::ToJson() const {
  json savesJson = json::object();
  for (const auto& [name, text] : saves) savesJson[name] = text;
  json eventsJson = json::array();
  for (const Event& e : events) {
    json j = EventJson(e.event);
    if (j.is_null()) continue;
    j["frame"] = e.frame;
    // Only window events carry a size, since those are the ones before which ReplayRun sets the
    // screen again.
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

// Gives either a complete record or nothing, with the reason in `why`. The checks below simply
// throw; the handler at the end catches these together with the JSON library's own exceptions for
// missing keys and wrong types.
std::optional<RunRecord> RunRecord::FromJson(const std::string& text, std::string& why) {
  try {
    json j;
    if (const std::optional<std::string> unparsed = engine::json::ParseText(text, j)) {
      why = *unparsed;
      return std::nullopt;
    }
    if (!j.is_object()) throw std::invalid_argument("it is not a JSON object");
    RunRecord r;
    // Negative seeds are refused: -1 means "not seeded" in the options, and a recorded run is
    // always seeded.
    r.seed = Num<std::int64_t>(j, "seed", 0);
    r.scene = j.at("scene").get<std::string>();
    std::tie(r.screenWidth, r.screenHeight) = ScreenSize(j.at("screen"));
    // The two failure entries may be missing and then count as "none", but a word that is present
    // has to be a known one.
    r.adFailure = j.value("adFailure", std::string("none"));
    r.loginFailure = j.value("loginFailure", std::string("none"));
    if (!engine::stand_ins::ParseAdFailure(r.adFailure) || !engine::stand_ins::ParseLoginFailure(r.loginFailure))
      throw std::invalid_argument("an unknown stand-in failure");
    for (const auto& [name, saved] : j.at("saves").items()) {
      // A save must be a bare file name, because ReplayRun writes it into the data folder:
      // "a/b.json" has the file name "b.json" and is refused. "." and ".." equal their own file
      // names, so they need tests of their own.
      if (fs::path(name).filename().string() != name || name == "." || name == "..")
        throw std::invalid_argument("a save named \"" + name + "\" would land outside the data folder");
      r.saves.emplace_back(name, saved.get<std::string>());
    }
    const json& frames = j.at("frames");
    if (!frames.is_array()) throw std::invalid_argument("\"frames\" must be a list of frame lengths");
    // The index goes into the name, so a bad length is reported as, for example, "frames[12]".
    for (std::size_t i = 0; i < frames.size(); ++i)
      r.frames.push_back(NumValue<float>(frames[i], fmt::format("frames[{}]", i), kShortestFrame, kLongestFrame));
    const json& events = j.at("events");
    if (!events.is_array()) throw std::invalid_argument("\"events\" must be a list");
    for (const auto& e : events) {
      if (!e.is_object()) throw std::invalid_argument("an event that is not an object");
      Event event;
      // Has to come before the range below, which without frames would run from 0 to -1. With 100
      // frames an event may name 0 to 99.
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
  // Takes over the real clock but only refers to the record, which belongs to the recorder. The
  // engine keeps this clock, so no frame may run once the recorder is gone.
  Clock(std::unique_ptr<engine::Clock> inner, RunRecord& record) : inner_(std::move(inner)), record_(record) {}
  float NextFrameSeconds() override {
    // The screen as the first frame finds it, once the renderer and the settings have had their say.
    if (record_.frames.empty()) {
      record_.screenWidth = engine::Screen::width();
      record_.screenHeight = engine::Screen::height();
    }
    const float dt = inner_->NextFrameSeconds();
    // The very value handed to the game is stored, so a replay steps through the same lengths
    // whatever the speed of the machine. The position in this list is the frame number that events
    // refer to.
    record_.frames.push_back(dt);
    return dt;
  }
  // Pacing is passed on to the wrapped clock, so a recorded game waits and presents just as an
  // unrecorded one does.
  void PaceTo(double framesPerSecond) override { inner_->PaceTo(framesPerSecond); }
  void WaitToPresent() override { inner_->WaitToPresent(); }
  void WaitUnseen() override { inner_->WaitUnseen(); }
  void FramePresented() override { inner_->FramePresented(); }

 private:
  std::unique_ptr<engine::Clock> inner_;
  RunRecord& record_;
};

// Create it before the scene loads: the generator must be seeded before anything draws from it,
// and the saves read before the run changes them.
RunRecorder::RunRecorder(std::int64_t seed, std::string scene, std::unique_ptr<engine::Clock> clock) {
  record_.seed = seed;
  record_.scene = std::move(scene);
  engine::Random::Seed(static_cast<std::uint64_t>(seed));
  std::error_code ec;
  std::vector<fs::path> files;
  // With the error code a missing folder gives an empty loop instead of an exception. A file whose
  // size cannot be read reports the largest possible value and so fails the size test too.
  for (const auto& entry : fs::directory_iterator(engine::files::DataFolder(), ec))
    if (entry.is_regular_file(ec) && entry.file_size(ec) <= kLargestSave) files.push_back(entry.path());
  // A folder is listed in no fixed order; sorting makes the same saves give the same record.
  std::sort(files.begin(), files.end());
  for (const fs::path& file : files)
    if (const auto text = engine::files::ReadText(file.string()))
      record_.saves.emplace_back(file.filename().string(), *text);
  // The current mode serves as the index into the list of names, so that list must stay in the
  // order of the enum. The record thus holds the mode in force, however it was chosen.
  record_.adFailure =
      engine::stand_ins::kAdFailureNames[static_cast<std::size_t>(engine::stand_ins::CurrentAdFailure())];
  record_.loginFailure =
      engine::stand_ins::kLoginFailureNames[static_cast<std::size_t>(engine::stand_ins::CurrentLoginFailure())];
  engine::Engine& eng = engine::Engine::Get();
  // The count before the run starts, from which event frames are measured. If it is 0, an event
  // that arrives while the count is 1 gets 1 - 0 - 1 = 0, the first entry of the frame lengths.
  firstFrame_ = eng.clocks().frameCount;
  eng.SetClock(std::make_unique<Clock>(std::move(clock), record_));
  // The callback keeps `this`, so it must not outlive the recorder; the destructor takes it out
  // again. The screen size is noted with every event, though only window events write it to the
  // file.
  engine::Input::service().SetEventTap([this](const SDL_Event& e) {
    RunRecord::Event event;
    event.frame = engine::Engine::Get().clocks().frameCount - firstFrame_ - 1;
    event.event = e;
    event.screenWidth = engine::Screen::width();
    event.screenHeight = engine::Screen::height();
    record_.events.push_back(event);
  });
}

// Looks the service up without assuming that it is there, and removes the tap that points to this
// object.
RunRecorder::~RunRecorder() {
  if (auto* input = engine::Engine::Get().findService<engine::InputService>()) input->SetEventTap({});
}

// Call it while the engine still holds the played scene: the state is dumped at this moment, so it
// has to come before Engine::Reset, as in main. A failed write is logged and returned as false.
bool RunRecorder::Finish(const std::string& path) {
  record_.end = StateDump();
  if (engine::files::WriteText(path, record_.ToJson().dump() + "\n")) return true;
  engine::log::Error("The run could not be recorded to '{0}'", path);
  return false;
}

// ---- playing back

json ReplayRun(const RunRecord& record) {
  // The saves go first, since the settings and the scene loaded further down read them. Files of
  // the same name in the data folder are replaced.
  for (const auto& [name, text] : record.saves) engine::files::WriteText(engine::files::DataPath(name), text);
  engine::stand_ins::SetAdFailure(engine::stand_ins::ParseAdFailure(record.adFailure));
  engine::stand_ins::SetLoginFailure(engine::stand_ins::ParseLoginFailure(record.loginFailure));
  engine::Random::Seed(static_cast<std::uint64_t>(record.seed));
  // The clock and the screen size are set after the reset, so that they apply to the new engine
  // and are in place before the scene loads.
  engine::Engine& eng = engine::Engine::Reset();
  eng.SetClock(std::make_unique<ReplayClock>(record.frames));
  engine::Screen::SetSize(record.screenWidth, record.screenHeight);
  eng.service<engine::SettingsService>().Load();  // the keys the player had moved, as the game loaded them
  // A scene that cannot be loaded gives a null JSON value, which differs from the state of a
  // finished run.
  if (!eng.LoadSceneNow(record.scene)) return nullptr;
  std::size_t next = 0;
  for (std::int64_t frame = 0; frame < static_cast<std::int64_t>(record.frames.size()); ++frame) {
    // Feeds in the events of a frame just before that frame runs. For events at frames 0, 0 and 2,
    // two go in before the first RunFrame, none before the second and one before the third. It
    // relies on the list being in frame order, which the recorder ensures by appending events as
    // they arrive.
    for (; next < record.events.size() && record.events[next].frame == frame; ++next) {
      const RunRecord::Event& e = record.events[next];
      // The size changes before the window event goes in, so code that reacts to the event already
      // finds the new size.
      if (e.event.type == SDL_WINDOWEVENT && e.screenWidth > 0) engine::Screen::SetSize(e.screenWidth, e.screenHeight);
      engine::Input::Inject(e.event);
    }
    eng.RunFrame();
  }
  // Returned for the caller to compare with the record's `end`, which Finish took from the same
  // dump.
  return StateDump();
}
