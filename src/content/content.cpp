// The one place the game's content is registered. The registries are keyed by name and every name is registered
// once, so the order below changes nothing; the furnishing steps of a scene each come from one file.
#include "content/content.h"

#include "content/registrations.h"
#include "core/core_kinds.h"

void content::RegisterAll() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  RegisterCoreComponentKinds();  // the core's components, for data-built objects
  RegisterWeaponContent();
  RegisterCoreTemplates();
  RegisterPlayerTemplate();
  RegisterPlayerSkillTemplates();
  RegisterEnemyTemplates();
  RegisterBossTemplates();
  RegisterProjectileTemplates();
  RegisterPickupTemplates();
  RegisterPropTemplates();
  RegisterDungeonChests();
  RegisterTrapTemplates();
  RegisterTrainingDummy();
  RegisterPrivacyScene();
  RegisterShowScene();
  RegisterHomeScene();
  RegisterHomeFurnishing();
  RegisterLoopScene();
  RegisterTrainingScene();
  RegisterTrainingEnemies();
  RegisterTrainingWeaponSets();
  RegisterSandboxScene();
}
