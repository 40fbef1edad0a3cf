// Object templates of the dungeon props. The prop data files (assets/data/props/) name these templates and the
// sprite each copy shows; colliders for solid props are added by the prop placer from the data.
#include "content/draw_order.h"
#include "content/art/prop_art.h"
#include "content/registrations.h"
#include "dungeon/didian.h"
#include "dungeon/furnish_setup.h"
#include "dungeon/portal_gateway.h"
#include "engine/object/api.h"
#include "engine/physics/box_collider2d.h"
#include "engine/render/light2d.h"
#include "engine/render/sprite_renderer.h"

namespace {

engine::SpriteRenderer* Picture(engine::GameObject& root, const char* sprite, int order) {
  EnsurePropArt();
  auto* renderer = root.AddComponent<engine::SpriteRenderer>();
  renderer->SetSprite(sprite);
  renderer->SetSortingOrder(order);
  return renderer;
}

engine::BoxCollider2D* TriggerArea(engine::GameObject& root, float size) {
  auto* area = root.AddComponent<engine::BoxCollider2D>();
  area->SetSize({size, size});
  area->SetIsTrigger(true);
  return area;
}

// Crates, barrels, tables, rubble: a picture; the data decides the sprite and whether it blocks.
void BuildFloorProp(engine::GameObject& root) { Picture(root, "prop_crate", draw_order::kStanding); }

// A torch on a top wall: it lights the room below it.
void BuildWallTorch(engine::GameObject& root) {
  Picture(root, "prop_torch", draw_order::kStanding);
  auto* light = root.AddComponent<engine::Light2D>();
  light->SetColor(engine::Rgba(255, 190, 110));
  light->SetRadius(4.5f);
  light->SetIntensity(0.9f);
}

// A spawn rune: about one in four releases an enemy of the floor's kinds when the player steps on it.
void BuildSpawnSpot(engine::GameObject& root) {
  Picture(root, "prop_spawn_spot", draw_order::kGround);
  TriggerArea(root, 0.8f);
  root.AddComponent<didian>()->entityObj = FurnishingConfig::Loop()->enemyTemplates;
}

void Gateway(engine::GameObject& root, const char* sprite, KindofGate kind) {
  Picture(root, sprite, draw_order::kGround);
  TriggerArea(root, 0.6f);
  root.AddComponent<PortalGateway>()->kindofGate = kind;
}

// Two kinds of portal: each sends the player to another portal of its own colour.
void BuildPortalBlue(engine::GameObject& root) { Gateway(root, "prop_portal_blue", KindofGate::Gate1); }
void BuildPortalGold(engine::GameObject& root) { Gateway(root, "prop_portal_gold", KindofGate::Gate2); }

}  // namespace

void content::RegisterPropTemplates() {
  engine::Templates::Register("FloorProp", BuildFloorProp);
  engine::Templates::Register("WallTorch", BuildWallTorch);
  engine::Templates::Register("SpawnSpot", BuildSpawnSpot);
  engine::Templates::Register("PortalGate1", BuildPortalBlue);
  engine::Templates::Register("PortalGate2", BuildPortalGold);
}
