/*
 * Counts the dungeon's remaining seconds down and shows them on a label. Timing runs before
 * ShowLabel, so the label has the current frame's value. Timing works only in the kLoop scene; it
 * warns once, and at zero it posts the losses, requests the home scene and reloads the saved
 * attributes.
 */
#include "shell/last_time.h"

#include <fmt/format.h>

#include "core/base_stats.h"
#include "core/scene_records.h"
#include "engine/object/api.h"
#include "engine/object/notices.h"
#include "engine/object/scene.h"
#include "engine/ui/text.h"
#include "shell/change_scene.h"
#include "shell/data_save_manager.h"
#include "shell/run_losses.h"
#include "shell/scene_names.h"

void LastTime::OnStart() {
  if (!dataSave) dataSave = FindRecord<DataSaveManager>(tags::kData);
  if (!changeScene) changeScene = FindRecord<ChangeScene>(tags::kChangeScene);
}

void LastTime::Update() {
  Timing();
  ShowLabel();
}

void LastTime::ShowLabel() {
  engine::Text* label = lastTime.get();
  if (!label) return;
  label->SetText(engine::Tr("hud.countdown", {{"seconds", fmt::format("{}", lastTimeNum)}}));
  // Size 0 means the label's own look has not been taken yet; it is captured before the first
  // warning can alter it.
  if (calmSize_ == 0) {
    calmSize_ = label->fontSize;
    calmColor_ = label->color;
  }
  const bool warning = engine::Engine::Get().activeSceneName() == scene_names::kLoop && lastTimeNum <= warnSeconds;
  if (!warning) {
    label->color = calmColor_;
    label->fontSize = calmSize_;
    return;
  }
  // A beat per second: bright and large on the tick, settling to red before the next.
  const float sinceTick = glm::clamp(1.0f - (nextTime - engine::Time::time()), 0.0f, 1.0f);
  // Right after a tick the beat is 1 (size +10, 35% white); half a second later it is 0.5 (size
  // +5, 17.5% white).
  const float beat = 1.0f - sinceTick;
  label->color = glm::mix(warnColor, glm::vec4(1.0f), 0.35f * beat);
  label->fontSize = calmSize_ + static_cast<int>(10.0f * beat);
}

void LastTime::Timing() {
  if (engine::Engine::Get().activeSceneName() != scene_names::kLoop) return;
  if (lastTimeNum <= 0.0f && !expired_) {
    // Asked once: the load happens at the end of this frame.
    expired_ = true;
    // Must come before LoadData, which replaces the counters that the notice compares with the
    // snapshot.
    TellWhatIsLost();
    engine::Engine::Get().LoadScene(scene_names::kHome);
    if (DataSaveManager* save = dataSave.get()) save->LoadData();
  }
  if (lastTimeNum <= warnSeconds && lastTimeNum > 0.0f && !warned_) {
    warned_ = true;
    engine::Notices::Get().Post(engine::Tr("notice.timeLow", {{"seconds", fmt::format("{}", lastTimeNum)}}));
  }
  const ChangeScene* change = changeScene.get();
  const bool changing = change && change->isChange;
  if (engine::Time::time() >= nextTime && !changing) {
    lastTimeNum -= 1.0f;
    // Timed from now and not from the old nextTime, so a gap of three seconds takes one second off
    // the countdown, not three.
    nextTime = engine::Time::time() + 1.0f;
  }
}

void LastTime::TellWhatIsLost() {
  const BaseStats* stats = PlayerStats();
  const ChangeScene* change = changeScene.get();
  if (!stats || !change) return;
  engine::Notices::Get().Post(run_losses::Notice("run.timeUp", change->itemsAtStart(), *stats));
}
