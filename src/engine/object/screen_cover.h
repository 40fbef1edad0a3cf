#pragma once
// Whether something covers the whole screen now (the platform's ads), asked by the UI without knowing who covers it.
#include "engine/object/service.h"

namespace engine {

/// The running engine's answer to "does something cover the whole screen now?". The UI's own key and pad
/// shortcuts hold still meanwhile, so a key meant for the cover (skip, close) does not also press the button under
/// it. The ad service hands in its question when it is installed; before that nothing covers the screen.
class ScreenCover final : public Service {
 public:
  void SetQuestion(bool (*covered)()) { covered_ = covered; }
  /// Installs nothing.
  static bool Now();

 private:
  bool (*covered_)() = nullptr;
};

}  // namespace engine
