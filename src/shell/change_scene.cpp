/*
 * Drives the black overlay and the scene load behind it. OnStart gathers the records, loads the
 * attributes and picks the music. After that, Update runs the fade-in while it lasts, then either
 * advances a change through ChangeSe or, with no change under way, lets WatchDeath look at the
 * health. Both ways out end in Load, where loadRequested_ lets a single request through. Both also
 * wait for the overlay's alpha, so without an overlay image neither reaches its load.
 */
#include "shell/change_scene.h"

#include "core/base_stats.h"
#include "core/scene_records.h"
#include "engine/object/api.h"
#include "engine/audio/audio_source.h"
#include "engine/object/notices.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/object/scene.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "shell/data_save_manager.h"
#include "shell/death_att.h"
#include "shell/fade.h"
#include "shell/run_losses.h"
#include "shell/scene_names.h"

void ChangeScene::OnStart() {
  if (engine::Image* overlay = backImage.get()) overlay->gameObject().SetActive(true);
  isChange = false;
  scene = engine::Engine::Get().activeSceneName();

  if (!baseStats) baseStats = PlayerStats();
  if (!dataSave) dataSave = FindRecord<DataSaveManager>(tags::kData);
  if (!changeCol) changeCol = GetComponent<engine::Collider2D>();
  if (!deathAtt) deathAtt = FindRecord<DeathAtt>(tags::kData);

  // The attributes must be loaded before the health test and the snapshot below, since both work
  // on the loaded values.
  if (DataSaveManager* save = dataSave.get()) save->LoadData();
  if (BaseStats* stats = baseStats.get(); stats && stats->Attribute(attr::kBase, attr::kHP).CurrentValue() <= 0.0f) {
    engine::log::Info("The saved attributes had no health left; the player starts this scene refilled");
    if (DataSaveManager* save = dataSave.get()) save->Reset();
  }
  if (const BaseStats* stats = baseStats.get()) itemsAtStart_ = run_losses::Snapshot(*stats);

  if (!backAudioSource) backAudioSource = GetComponent<engine::AudioSource>();
  if (engine::AudioSource* music = backAudioSource.get()) {
    music->SetClip(scene == scene_names::kLoop ? DunAudioClip : HomeAudioClip);
    music->SetLoop(true);
    if (music->isActiveAndEnabled()) music->Play();
  }
}

void ChangeScene::Update() {
  // Another way out of the scene is already on its way (a new game, continuing from the save, the countdown):
  // the change must not write the attributes it is leaving behind over what that way out has just decided.
  if (engine::Engine::Get().hasPendingSceneLoad() && !loadRequested_) return;
  if (engine::Image* overlay = backImage.get())
    if (auto* rect = overlay->GetComponent<engine::RectTransform>()) rect->Stretch();
  if (sceneStarting) StartScene();

  const engine::Collider2D* box = changeCol.get();
  const glm::vec2 size = box ? box->bounds().size() : glm::vec2(0.0f);
  const glm::vec2 centre(transform().position());
  // The overlap has to be seen only once: isChange then carries the fade on. Shutting the exit
  // stops a new change, not one already begun.
  if (box && !exitShut && engine::Physics2D::OverlapBox(centre, size, 0.0f, whatIsPlayer)) {
    isChange = true;
    ChangeSe();
  } else if (isChange) {
    ChangeSe();  // once begun, a change runs to the end even if the player steps out
  }
  if (!isChange) WatchDeath();
}

// Runs again on each frame while health is at or below zero, so the overlay darkens step by step
// and the death record is rewritten each time; the notice and the load are limited to once. The
// attributes are not saved on this path.
void ChangeScene::WatchDeath() {
  BaseStats* stats = baseStats.get();
  if (!stats || stats->Attribute(attr::kBase, attr::kHP).CurrentValue() > 0.0f) return;
  sceneStarting = false;
  if (engine::Image* overlay = backImage.get()) overlay->gameObject().SetActive(true);
  FadeToBlack();
  if (DeathAtt* death = deathAtt.get()) death->isAlive = false;
  if (DataSaveManager* save = dataSave.get()) save->SaveDeathData();
  if (!deathTold_) {
    // Told as the screen goes dark, while the player still knows what the floor gave.
    deathTold_ = true;
    engine::Notices::Get().Post(run_losses::Notice("hud.fell", itemsAtStart_, *stats));
  }
  if (OverlayAlpha() >= fade::kOpaque) Load(std::string(scene_names::kHome));
}

void ChangeScene::StartScene() {
  FadeToClear();
  engine::Image* overlay = backImage.get();
  // Each step covers a share of what remains, so alpha only creeps toward 0; at the threshold the
  // colour snaps to clear and the overlay is switched off.
  if (!overlay || overlay->color.a > fade::kClear) return;
  overlay->color = fade::Clear();
  overlay->gameObject().SetActive(false);
  sceneStarting = false;
}

void ChangeScene::ChangeSe() {
  // A fade-in still running would pull the other way and hold the overlay half dark for good.
  sceneStarting = false;
  if (engine::Image* overlay = backImage.get()) overlay->gameObject().SetActive(true);
  FadeToBlack();
  // ChangeSe goes on being called until the load happens, so the flag keeps this block to one
  // pass; without it the floor would rise by one on every further frame.
  if (OverlayAlpha() >= fade::kOpaque && !loadRequested_) {
    if (scene == scene_names::kHome) {
      Load(std::string(scene_names::kLoop));
    } else if (scene == scene_names::kLoop) {
      if (BaseStats* stats = baseStats.get()) {
        CoreStats& floor = stats->Attribute(attr::kItem, attr::kFloor);
        floor.currentValue += 1.0f;  // unclamped: the floor may pass its maximum
      }
      if (DeathAtt* death = deathAtt.get()) death->aliveNum.at(0) = 1.0f;
      if (DataSaveManager* save = dataSave.get()) save->SaveDeathData();
      Load(std::string(scene_names::kHome));
    }
  }
  // Comes after the floor is counted, so the last save of the fade holds the new value: leaving on
  // floor 3 writes 4.
  if (DataSaveManager* save = dataSave.get()) save->SavePlayerData();
}

void ChangeScene::Load(const std::string& name) {
  if (loadRequested_) return;
  loadRequested_ = true;
  engine::Engine::Get().LoadScene(name);
}

float ChangeScene::OverlayAlpha() const {
  const engine::Image* overlay = backImage.get();
  return overlay ? overlay->color.a : 0.0f;
}

// With fadeSpeed 1.5 and a frame of 0.02 s, a step covers 3% of the remaining distance: alpha goes
// from 0 to 0.03, then to 0.0591. The steps keep shrinking, which is why callers wait for 0.95 and
// not for 1.
void ChangeScene::FadeToBlack() {
  if (engine::Image* overlay = backImage.get())
    overlay->color = fade::Step(overlay->color, fade::Black(), fadeSpeed, engine::Time::deltaTime());
}

void ChangeScene::FadeToClear() {
  if (engine::Image* overlay = backImage.get())
    overlay->color = fade::Step(overlay->color, fade::Clear(), fadeSpeed, engine::Time::deltaTime());
}

const engine::OperationTable* ChangeScene::Operations() const {
  static const auto table = engine::OperationTable(engine::Component::Operations())
                                .Add("StartScene", &ChangeScene::StartScene)
                                .Add("ChangeSe", &ChangeScene::ChangeSe)
                                .Add("FadeToBlack", &ChangeScene::FadeToBlack)
                                .Add("FadeToClear", &ChangeScene::FadeToClear);
  return &table;
}
