/*
 * Keeps the scene's list of portal gateways and draws a partner for one of them. The static
 * functions reach the live registry through `instance`, which OnCreate sets and OnDestroy clears.
 * A gateway can be found as a partner only after it has registered.
 */
#include "dungeon/game_manager.h"

#include <algorithm>

#include "dungeon/portal_gateway.h"
#include "engine/base/log.h"
#include "engine/base/random.h"

engine::Ref<GameManager> GameManager::instance;

void GameManager::OnCreate() {
  portalGateways.clear();
  instance = this;
}

void GameManager::OnDestroy() {
  // A newer registry may have taken over `instance`; the old one must not clear it on its way out.
  if (instance == this) instance.reset();
}

void GameManager::RegistPortalGateway(PortalGateway* portalGateway) {
  if (!portalGateway) return;
  GameManager* registry = instance.get();
  if (!registry) {
    engine::log::Warning("Portal gateway {0} found no GameManager in the scene; it will not send the player anywhere",
                         portalGateway->name());
    return;
  }
  auto& list = registry->portalGateways;
  if (std::find(list.begin(), list.end(), portalGateway) == list.end()) list.emplace_back(portalGateway);
}

namespace {
std::vector<PortalGateway*> SameKind(const PortalGateway* gate) {
  std::vector<PortalGateway*> out;
  if (!gate || !GameManager::instance) return out;
  // References to destroyed gateways stay in the list and read as null, so they are skipped here.
  for (const auto& g : GameManager::instance->portalGateways)
    if (PortalGateway* p = g.get(); p && p != gate && p->kindofGate == gate->kindofGate) out.push_back(p);
  return out;
}
}  // namespace

PortalGateway* GameManager::FindSameGate(const PortalGateway* portalGateway) {
  engine::PrivateRandom rd;
  const std::vector<PortalGateway*> same = SameKind(portalGateway);
  if (same.empty()) return nullptr;
  return same[static_cast<std::size_t>(rd.Next(0, static_cast<int>(same.size())))];
}

bool GameManager::HasSameGate(const PortalGateway* portalGateway) { return !SameKind(portalGateway).empty(); }
