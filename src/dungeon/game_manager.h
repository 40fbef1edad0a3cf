#pragma once
// GameManager: the scene's registry of portal gateways, and the one who picks where a gateway sends the player.
#include <vector>

#include "engine/object/component.h"
#include "engine/object/object.h"

class PortalGateway;

class GameManager : public engine::Component {
 public:
  /// The scene's registry (empty when the scene has none, or once it is gone).
  static engine::Ref<GameManager> instance;
  /// Registered gateways, in registration order, without duplicates.
  std::vector<engine::Ref<PortalGateway>> portalGateways;

  /// Appends the gateway to the registry unless it is already there. Without a registry in the scene it logs
  /// a warning and does nothing.
  static void RegistPortalGateway(PortalGateway* portalGateway);
  /// A random other registered gateway of the same kind (drawn from a fresh private generator), or nullptr.
  static PortalGateway* FindSameGate(const PortalGateway* portalGateway);
  /// Whether another registered gateway of the same kind exists (no draw).
  static bool HasSameGate(const PortalGateway* portalGateway);

 protected:
  // The registry is set up on creation, so it exists before any gateway of the scene starts and registers.
  void OnCreate() override;
  void OnDestroy() override;
};
