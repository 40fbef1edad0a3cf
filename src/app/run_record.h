#pragma once
// Played runs as files: the seed, the save files the run began with, the length of every frame and every input
// event in the frame it was applied, and the state the run ended in. Played back headless, the same frames
// with the same events give the same run, which the end state checks.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <SDL_events.h>
#include <nlohmann/json.hpp>

#include "engine/object/time.h"

/// What a record file holds.
struct RunRecord {
  std::int64_t seed = 0;
  std::string scene;
  int screenWidth = 0, screenHeight = 0;
  /// What the ad and login stand-ins were told to do wrong ("none", ...).
  std::string adFailure = "none", loginFailure = "none";
  /// The data folder's files at the start: name -> text.
  std::vector<std::pair<std::string, std::string>> saves;
  /// Game-clock seconds of each frame, in order.
  std::vector<float> frames;
  struct Event {
    std::int64_t frame = 0;
    SDL_Event event{};
    /// The screen size right after a window event (the window refits its view before passing it on).
    int screenWidth = 0, screenHeight = 0;
  };
  std::vector<Event> events;
  /// The state dump taken after the last frame.
  nlohmann::ordered_json end;

  nlohmann::ordered_json ToJson() const;
  /// nullopt with the reason in `why` when the text is no record.
  static std::optional<RunRecord> FromJson(const std::string& text, std::string& why);
};

/// Records a run from the first frame on: wraps the engine's clock and taps the input service.
class RunRecorder {
 public:
  /// Seeds the global generator with `seed`, takes the data folder's files as they are now and makes `clock`
  /// the engine's clock, noting the length of every frame it gives.
  RunRecorder(std::int64_t seed, std::string scene, std::unique_ptr<engine::Clock> clock);
  ~RunRecorder();
  /// Takes the state dump and writes the record to `path`; false (with a logged error) when it cannot.
  bool Finish(const std::string& path);

 private:
  class Clock;
  RunRecord record_;
  std::int64_t firstFrame_ = 0;
};

/// Plays a record back: sets up the data folder and the seed, loads the scene and runs every frame with its
/// events. Returns the end state (the state dump after the last frame).
nlohmann::ordered_json ReplayRun(const RunRecord& record);
