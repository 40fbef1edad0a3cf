#include "shell/last_time.h"

#include <fmt/format.h>

#include "core/scene_records.h"
#include "engine/api.h"
#include "engine/scene.h"
#include "engine/ui/text.h"
#include "shell/change_scene.h"
#include "shell/data_save_manager.h"
#include "shell/scene_names.h"

void LastTime::OnStart() {
  if (!dataSave) dataSave = FindRecord<DataSaveManager>(tags::kData);
  if (!changeScene) changeScene = FindRecord<ChangeScene>(tags::kChangeScene);
}

void LastTime::Update() {
  Timing();
  if (engine::Text* label = lastTime.get()) label->SetText(fmt::format("\n{}秒", lastTimeNum));
}

void LastTime::Timing() {
  if (engine::Engine::Get().activeSceneName() != scene_names::kLoop) return;
  if (lastTimeNum <= 0.0f && !expired_) {
    // Asked once: the load happens at the end of this frame.
    expired_ = true;
    engine::Engine::Get().LoadScene(scene_names::kHome);
    if (DataSaveManager* save = dataSave.get()) save->LoadData();
  }
  const ChangeScene* change = changeScene.get();
  const bool changing = change && change->isChange;
  if (engine::Time::time() >= nextTime && !changing) {
    lastTimeNum -= 1.0f;
    nextTime = engine::Time::time() + 1.0f;
  }
}
