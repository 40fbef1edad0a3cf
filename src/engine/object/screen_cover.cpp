/*
 * Asks the installed cover service, answering false when the service or its question is missing.
 */
#include "engine/object/screen_cover.h"

#include "engine/object/engine.h"

namespace engine {

bool ScreenCover::Now() {
  const ScreenCover* cover = Engine::Get().findService<ScreenCover>();
  return cover && cover->covered_ && cover->covered_();
}

}  // namespace engine
