#pragma once
// One registration a content file: each registers what its file defines. Only content::RegisterAll calls them.

namespace content {

void RegisterBossTemplates();
void RegisterCoreTemplates();
void RegisterDungeonChests();
void RegisterEnemyTemplates();
void RegisterHomeFurnishing();
void RegisterHomeScene();
void RegisterLoopScene();
void RegisterPickupTemplates();
void RegisterPlayerSkillTemplates();
void RegisterPlayerTemplate();
void RegisterPrivacyScene();
void RegisterProjectileTemplates();
void RegisterPropTemplates();
void RegisterSandboxScene();
void RegisterShowScene();
void RegisterTrainingDummy();
void RegisterTrainingEnemies();
void RegisterTrainingScene();
void RegisterTrainingWeaponSets();
void RegisterTrapTemplates();
void RegisterWeaponContent();

}  // namespace content
