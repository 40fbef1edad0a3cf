/*
 * Builds two pieces of a run-loop scene: one object carrying the three record and save components,
 * and a trigger that starts a scene change. The trigger's box and music source are set up first,
 * then handed to its ChangeScene with the HUD's overlay.
 */
#include "content/scenes/run_loop_parts.h"

#include "content/hud/hud.h"
#include "core/scene_records.h"
#include "engine/object/api.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/box_collider2d.h"
#include "engine/ui/image.h"
#include "shell/change_scene.h"
#include "shell/data_save_manager.h"
#include "shell/death_att.h"
#include "shell/did_del_att.h"

engine::GameObject* BuildSaveRecords() {
  engine::GameObject* data = engine::CreateGameObject("data");
  data->SetTag(tags::kData);
  data->AddComponent<DeathAtt>();
  data->AddComponent<DidDelAtt>();
  data->AddComponent<DataSaveManager>();
  return data;
}

ChangeScene* MakeSceneChange(engine::GameObject& trigger, const HudObjects& hud, float size) {
  trigger.SetTag(tags::kChangeScene);
  auto* box = trigger.GetComponent<engine::BoxCollider2D>();
  // A box already on the trigger is reused, and its size and trigger flag are overwritten below.
  if (!box) box = trigger.AddComponent<engine::BoxCollider2D>();
  box->SetIsTrigger(true);
  box->SetSize({size, size});
  auto* music = trigger.AddComponent<engine::AudioSource>();
  music->bus = engine::AudioBus::Music;
  music->SetVolume(0.45f);
  auto* change = trigger.AddComponent<ChangeScene>();
  change->backImage = hud.backImage;
  change->changeCol = box;
  change->backAudioSource = music;
  return change;
}
