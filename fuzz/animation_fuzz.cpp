// Animation data files: whatever the text, loading ends, every clip it adds has a positive, finite length with
// its events inside it, and every controller it adds passes its own checks.
#include <cmath>
#include <set>
#include <string>

#include "engine/anim/animation_library.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Start();
  // The shipped clips and controllers, put back after every input so one input's entries never meet the next's.
  static const auto shipped = engine::AnimationLibrary::Snapshot();
  engine::LogCapture log;
  engine::AnimationLibrary::LoadJson(fuzz::Text(data, size), "fuzz.json");
  for (const std::string& name : engine::AnimationLibrary::ClipNames()) {
    const auto clip = engine::AnimationLibrary::FindClip(name);
    const float length = clip->length();
    fuzz::Check(std::isfinite(length) && length > 0, "a clip has no usable length");
    for (const auto& e : clip->events) fuzz::Check(e.time >= 0 && e.time <= length, "an event lies outside its clip");
    for (const auto& f : clip->frames) fuzz::Check(std::isfinite(f.duration) && f.duration > 0, "a frame has no time");
  }
  for (const std::string& name : engine::AnimationLibrary::ControllerNames())
    fuzz::Check(engine::AnimationLibrary::FindController(name)->Validate().empty(), "a broken controller loaded");
  engine::AnimationLibrary::Restore(*shipped);
  return 0;
}
