#include "shell/last_time.h"

#include <fmt/format.h>

#include "core/base_stats.h"
#include "engine/api.h"
#include "engine/notices.h"
#include "engine/scene.h"
#include "engine/ui/text.h"
#include "shell/change_scene.h"
#include "shell/data_save_manager.h"
#include "shell/run_losses.h"
#include "shell/scene_names.h"

void LastTime::OnStart() {
  if (engine::GameObject* data = engine::FindWithTag("data"); data && !dataSave)
    dataSave = data->GetComponent<DataSaveManager>();
  if (engine::GameObject* change = engine::FindWithTag("changeScene"); change && !changeScene)
    changeScene = change->GetComponent<ChangeScene>();
}

void LastTime::Update() {
  Timing();
  ShowLabel();
}

void LastTime::ShowLabel() {
  engine::Text* label = lastTime.get();
  if (!label) return;
  label->SetText(fmt::format("\n{}秒", lastTimeNum));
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
  const float beat = 1.0f - sinceTick;
  label->color = glm::mix(warnColor, glm::vec4(1.0f), 0.35f * beat);
  label->fontSize = calmSize_ + static_cast<int>(10.0f * beat);
}

void LastTime::Timing() {
  if (engine::Engine::Get().activeSceneName() != scene_names::kLoop) return;
  if (lastTimeNum <= 0.0f && !expired_) {
    // Asked once: the load happens at the end of this frame.
    expired_ = true;
    TellWhatIsLost();
    engine::Engine::Get().LoadScene(scene_names::kHome);
    if (DataSaveManager* save = dataSave.get()) save->LoadData();
  }
  if (lastTimeNum <= warnSeconds && lastTimeNum > 0.0f && !warned_) {
    warned_ = true;
    engine::Notices::Get().Post(fmt::format("只剩{}秒！时间耗尽会回到家园，这一趟得到的东西不会保存。", lastTimeNum));
  }
  const ChangeScene* change = changeScene.get();
  const bool changing = change && change->isChange;
  if (engine::Time::time() >= nextTime && !changing) {
    lastTimeNum -= 1.0f;
    nextTime = engine::Time::time() + 1.0f;
  }
}

void LastTime::TellWhatIsLost() {
  engine::GameObject* data = engine::FindWithTag("GameData");
  const BaseStats* stats = data ? data->GetComponent<BaseStats>() : nullptr;
  const ChangeScene* change = changeScene.get();
  if (!stats || !change) return;
  engine::Notices::Get().Post(run_losses::Notice("时间耗尽", change->itemsAtStart(), *stats));
}
