#include "content/scenes/depth_dressing.h"

#include "content/sound/music.h"
#include "core/scene_records.h"
#include "dungeon/depth_bands.h"
#include "dungeon/dungeon_data.h"
#include "dungeon/loop_floor.h"
#include "dungeon/prop_placement_manager.h"
#include "dungeon/scene_begin.h"
#include "engine/audio/audio_source.h"
#include "engine/render/camera.h"
#include "engine/render/light2d.h"
#include "shell/change_scene.h"

namespace {

void PlayMusic(ChangeScene& change, engine::AudioClipPtr clip) {
  change.DunAudioClip = clip;
  // The exit may have started its music already; a clip set before then is what it starts with.
  engine::AudioSource* source = change.backAudioSource.get();
  if (!source || source->clip() == clip) return;
  source->SetClip(clip);
  if (source->isActiveAndEnabled()) source->Play();
}

// The torches are placed with the props, after the floor is built (and once more a second later).
void TintTorches(const DungeonObjects& floor, engine::Rgba torch) {
  auto* props = engine::FindObjectOfType<PropPlacementManager>();
  if (!props) return;
  DungeonData* data = floor.dungeonData;
  props->OnFinished.Add([data, torch] {
    for (const auto& room : *data->Rooms)
      for (const auto& ref : room->PropObjectReferences)
        if (engine::GameObject* prop = ref.get())
          if (auto* light = prop->GetComponent<engine::Light2D>()) light->SetColor(torch);
  });
}

}  // namespace

void DressForDepth(SceneBegin& starter, const DungeonObjects& floor, engine::Camera* camera, ChangeScene* change) {
  engine::Ref<engine::Camera> view(camera);
  engine::Ref<ChangeScene> exit(change);
  starter.OnBuilding.Add([dressed = floor, view, exit]() mutable {
    const DepthBand* band = LoopFloor::Dress(dressed, FloorReached(PlayerStats()));
    if (ChangeScene* c = exit.get()) PlayMusic(*c, DungeonMusic(band ? band->music : "crypt"));
    if (!band) return;
    if (engine::Camera* cam = view.get()) cam->SetBackground(band->background);
    engine::Lighting::SetAmbient(band->ambient);
    TintTorches(dressed, band->torch);
  });
}
