#include "dungeon/portal_gateway.h"

#include "dungeon/game_manager.h"
#include "engine/object/game_object.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"

void PortalGateway::OnStart() {
  CanCheckAnother = true;
  GameManager::RegistPortalGateway(this);
}

void PortalGateway::OnTriggerEnter(engine::Collider2D& other) {
  if (other.gameObject().layer() != kPlayerLayer) return;
  PortalGateway* partner = GameManager::FindSameGate(this);
  if (!partner || !CanCheckAnother || !partner->CanCheckAnother) return;
  // Move the body the collider belongs to, so a collider on a child does not leave its body behind.
  engine::Rigidbody2D* body = other.attachedRigidbody();
  engine::GameObject& traveller = body ? body->gameObject() : other.gameObject();
  const glm::vec3 to = partner->transform().position();
  if (body) {
    body->SetPosition({to.x, to.y});
  } else {
    traveller.transform().SetPosition({to.x, to.y, traveller.transform().position().z});
  }
  CanCheckAnother = false;
  // The player arrives inside the partner: it must not send the player on (or back) before they step out.
  partner->CanCheckAnother = false;
}

void PortalGateway::OnTriggerExit(engine::Collider2D& other) {
  if (other.gameObject().layer() != kPlayerLayer) return;
  if (GameManager::HasSameGate(this)) CanCheckAnother = true;
}
