#pragma once
// PortalGateway: a trigger area that moves the player to another gateway of its kind. A gateway that sent the
// player away, and the one it arrived in, stay quiet until the player has stepped out of them.
#include "dungeon/kindof_gate.h"
#include "engine/object/component.h"

class PortalGateway : public engine::Component {
 public:
  KindofGate kindofGate = KindofGate::Gate1;
  /// This gateway may send the player away.
  bool CanCheckAnother = true;

  /// Physics layer of the player: only colliders on it use gateways.
  static constexpr int kPlayerLayer = 10;

 protected:
  void OnStart() override;
  void OnTriggerEnter(engine::Collider2D& other) override;
  void OnTriggerExit(engine::Collider2D& other) override;
};
